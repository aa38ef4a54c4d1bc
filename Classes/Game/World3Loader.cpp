#include "Game/World3Loader.h"

#include <tinyxml.h>

#include "Game/LevelLoader.h"
#include "Game/LevelXml.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

std::vector<World3Objects> World3Loader::w3Objects;

namespace {

// One set of running numbers for the whole file: a missing attribute keeps the last value read.
struct RunningValues {
    int x = 0;
    int y = 0;
    int isPhysics = 0;
    int isPlist = 0;
    int moduleId = 0;
    int shape = 0;
    int type = 0;
    int distance = 0;
    double sawTime = 0.0;
    int movingPlatformDis = 0;
    double movingPlatformTime = 0.0;
    double formTime = 0.0;
    int spoutFacing = 0;
};

World3Objects readObject(const TiXmlElement& object, RunningValues& run) {
    using namespace LevelXml;
    readInt(object, "x", run.x);
    readInt(object, "y", run.y);
    readInt(object, "IsPhysics", run.isPhysics);
    readInt(object, "IsPlist", run.isPlist);
    readInt(object, "ModuleID", run.moduleId);
    readInt(object, "Shape", run.shape);
    readInt(object, "Type", run.type);
    readInt(object, "Distance", run.distance);
    readDouble(object, "SawTime", run.sawTime);
    readInt(object, "MovingPlatformDis", run.movingPlatformDis);
    readDouble(object, "MovingPlatformTime", run.movingPlatformTime);
    readDouble(object, "FormTime", run.formTime);
    readInt(object, "SpoutFacing", run.spoutFacing);

    World3Objects record;
    readText(object, "Png_name", record.m_strPngName);
    readText(object, "Tag", record.m_strTag);
    std::string sawPath = "Nothing";
    if (record.m_strTag == "Saw")
        readText(object, "Path", sawPath);
    std::string platformPath = "Nothing";
    if (record.m_strTag == "W3_MOVINGPLATFORM")
        readText(object, "MovingPlatformPath", platformPath);

    record.m_nX = run.x;
    record.m_nY = saturatedSubtract(World3Loader::kScreenHeight, run.y);
    record.m_nIsPhysics = run.isPhysics;
    record.m_nIsPlist = run.isPlist;
    record.m_nModuleId = run.moduleId;
    record.m_nShape = run.shape;
    record.m_nType = run.type;
    record.m_nDistance = run.distance;
    record.m_nMovingPlatformDis = run.movingPlatformDis;
    record.m_nSpoutFacing = run.spoutFacing;
    record.m_fSawTime = toFloat(run.sawTime);
    record.m_fMovingPlatformTime = toFloat(run.movingPlatformTime);
    record.m_fFormTime = toFloat(run.formTime);
    record.m_nObjectType = World3Loader::objectTypeFromTag(record.m_strTag);
    record.m_nSawPath = pathTypeFromName(sawPath);
    record.m_nMovingPlatformPath = pathTypeFromName(platformPath);
    return record;
}

}  // namespace

World3Loader::~World3Loader() {
    w3Objects.clear();
}

void World3Loader::Parse(int worldId) {
    VEXO_WorldSelectionScene::m_nCurrentWorldId = worldId;
    auto& files = engine::FileUtils::getInstance();
    std::string path = files.fullPathForFilename(LevelXml::levelFileName(LevelLoader::m_nCurrLevel));
    std::string text;
    if (!LevelXml::readLevelFile(path, text))
        return;
    parseText(text);
}

void World3Loader::parseText(const std::string& text) {
    TiXmlDocument doc;
    LevelXml::parseLevelText(doc, text);
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        return;
    RunningValues run;
    LevelXml::forEachObject(
        *root, [&](const TiXmlElement& object) { w3Objects.push_back(readObject(object, run)); });
}

int World3Loader::objectTypeFromTag(const std::string& tag) {
    static const struct {
        const char* tag;
        int type;
    } kTypes[] = {
        {"Ball", kBall},
        {"Platform", kPlatform},
        {"Star", kStar},
        {"Character", kCharacter},
        {"JumpPad", kJumpPad},
        {"W3_OBSTACLES", kObstacles},
        {"Saw", kSaw},
        {"W3_MOVINGPLATFORM", kMovingPlatform},
        {"Icefall", kIcefall},
        {"RotPlatform", kRotPlatform},
        {"AnchoredRod", kAnchoredRod},
        {"WindFan", kWindFan},
        {"Gravity_Green", kGravityGreen},
        {"Gravity_Red", kGravityRed},
        {"FaucetSpout", kFaucetSpout},
        {"FaucetSpout_Static", kFaucetSpoutStatic},
        {"LavaContainer", kLavaContainer},
        {"LavaEmitter", kLavaEmitter},
        {"WaterGlass", kWaterGlass},
        {"W5_Obstacles", kW5Obstacles},
        {"SpoutHandle", kSpoutHandle},
        {"W5_Obstacles_Dynamic", kW5ObstaclesDynamic},
        {"Rock", kRock},
        {"MotorSwitch", kMotorSwitch},
        {"W5_Obstacles_Blocker", kW5ObstaclesBlocker},
    };
    for (const auto& entry : kTypes) {
        if (tag == entry.tag)
            return entry.type;
    }
    return kUnknownObject;
}
