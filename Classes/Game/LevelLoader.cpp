#include "Game/LevelLoader.h"

#include <tinyxml.h>

#include <cstring>

#include "Game/LevelXml.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

std::vector<ModuleData> LevelLoader::moduleData;
int LevelLoader::m_nCurrLevel = 0;

namespace {

// The values the reader carries from object to object (the "keeps previous" attributes).
struct WorkingValues {
    int x = 0;
    int y = 0;
    int moduleId = 0;
    int mass = 0;
    int distance = 0;
    double sawTime = 0.0;
    int density = 0;
    int restitution = 0;
    int isRemovable = 0;
    int shape = 0;
    int type = 0;
    std::string pngName = "closeNormal.png";
};

int intOr(const TiXmlElement& element, const char* name, int fallback) {
    int value = fallback;
    LevelXml::readInt(element, name, value);
    return value;
}

double doubleOr(const TiXmlElement& element, const char* name, double fallback) {
    double value = fallback;
    LevelXml::readDouble(element, name, value);
    return value;
}

ModuleData readObject(const TiXmlElement& object, int height, WorkingValues& work) {
    ModuleData record;
    LevelXml::readInt(object, "x", work.x);
    LevelXml::readInt(object, "y", work.y);
    LevelXml::readInt(object, "ModuleID", work.moduleId);
    LevelXml::readText(object, "Tag", record.m_strTag);
    record.m_nAngle = intOr(object, "Angle", 0);
    record.m_nIsPhysics = intOr(object, "IsPhysics", 0);
    record.m_nTeleTag = intOr(object, "Teletag", 0);
    record.m_nActiveTime = intOr(object, "ActiveTime", 0);
    record.m_nDelayTime = intOr(object, "DelayTime", 0);
    LevelXml::readText(object, "PNG_NAME", work.pngName);
    record.m_nIsScroll = intOr(object, "IsScroll", 0);
    record.m_nXAxis = intOr(object, "XAxis", 0);
    record.m_nYAxis = intOr(object, "YAxis", 0);
    record.m_fTranslation = static_cast<float>(intOr(object, "Translation", 0));
    std::string facing;
    LevelXml::readText(object, "Facing", facing);
    if (record.m_nIsPhysics != 0) {
        work.density = intOr(object, "Density", 0);
        work.restitution = intOr(object, "Restitution", 0);
        work.isRemovable = intOr(object, "IsRemovable", 0);
        work.shape = intOr(object, "Shape", 0);
        LevelXml::readInt(object, "Mass", work.mass);
        work.type = intOr(object, "Type", 0);
    }
    LevelXml::readInt(object, "Distance", work.distance);
    LevelXml::readDouble(object, "SawTime", work.sawTime);
    record.m_nMovingPlatformDis = intOr(object, "MovingPlatformDis", 0);
    record.m_fMovingPlatformTime = LevelXml::toFloat(doubleOr(object, "MovingPlatformTime", 0.0));
    record.m_fFormTime = LevelXml::toFloat(doubleOr(object, "FormTime", 0.0));
    std::string platformPath = "Nothing";
    if (record.m_strTag == "W3_MOVINGPLATFORM")
        LevelXml::readText(object, "MovingPlatformPath", platformPath);
    std::string sawPath = "Nothing";
    if (record.m_strTag == "Saw")
        LevelXml::readText(object, "Path", sawPath);

    record.m_nModuleId = work.moduleId;
    record.m_nX = work.x;
    record.m_nY = LevelXml::saturatedSubtract(height, work.y);
    record.m_nRestitution = work.restitution;
    record.m_nDensity = work.density;
    record.m_nMass = work.mass;
    record.m_nIsRemovable = work.isRemovable;
    record.m_nShape = work.shape;
    record.m_nDistance = work.distance;
    record.m_fSawTime = LevelXml::toFloat(work.sawTime);
    record.m_strPngName = work.pngName;
    record.m_nMovingPlatformPath = LevelXml::pathTypeFromName(platformPath);
    record.m_nSawPath = LevelXml::pathTypeFromName(sawPath);
    record.m_nFacing = LevelLoader::facingFromName(facing);
    record.m_nObjectType = LevelLoader::objectTypeFromTag(record.m_strTag);
    record.m_nBodyType = LevelLoader::bodyTypeFromFileType(work.type);
    return record;
}

}  // namespace

LevelLoader::~LevelLoader() {
    moduleData.clear();
}

void LevelLoader::Load(int worldId) {
    VEXO_WorldSelectionScene::m_nCurrentWorldId = worldId;
    auto& files = engine::FileUtils::getInstance();
    std::string path = files.fullPathForFilename(LevelXml::levelFileName(m_nCurrLevel));
    engine::log("Xml Path: %s ", path.c_str());
    std::string text;
    if (!LevelXml::readLevelFile(path, text))
        return;
    engine::log("Buffer %s", text.c_str());
    loadFromText(text);
}

void LevelLoader::loadFromText(const std::string& text) {
    TiXmlDocument doc;
    LevelXml::parseLevelText(doc, text);
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        return;
    int height = 0;
    if (!LevelXml::readInt(*root, "height", height)) {
        height = 854;
        engine::log("Level file has no height: flipping y against 854");
    }
    WorkingValues work;
    LevelXml::forEachObject(
        *root, [&](const TiXmlElement& object) { moduleData.push_back(readObject(object, height, work)); });
}

int LevelLoader::objectTypeFromTag(const std::string& tag) {
    static const struct {
        const char* tag;
        int type;
    } kTypes[] = {
        {"Ball", kBall},
        {"Platform", kPlatform},
        {"Star", kStar},
        {"CHARACTER TARGET", kCharacter},
        {"Character", kCharacter},
        {"Bar", kBar},
        {"Teleport", kTeleport},
        {"Electric", kElectric},
        {"Jumppad", kJumppad},
        {"TENTACLEHEAD", kTentacleHead},
        {"GRASS_LARGE", kGrassLarge},
        {"GRASS_SMALL", kGrassSmall},
        {"TENTACLE_BAR", kTentacleBar},
        {"W3_MOVINGPLATFORM", kMovingPlatform},
        {"Saw", kSaw},
        {"IceFall", kIceFall},
        {"Flippers", kFlippers},
        {"Donut", kDonut},
        {"DeadlyBars", kDeadlyBars},
    };
    for (const auto& entry : kTypes) {
        if (tag == entry.tag)
            return entry.type;
    }
    return kUnknownObject;
}

int LevelLoader::facingFromName(const std::string& name) {
    if (name == "down")
        return 0;
    if (name == "left")
        return 1;
    if (name == "right")
        return 2;
    if (name == "static")
        return 3;
    return -1;
}

int LevelLoader::bodyTypeFromFileType(int type) {
    switch (type) {
        case 1:
            return 2;
        case 2:
            return 1;
        default:
            return 0;
    }
}
