/*
 * Describes the later worlds' level files as one table and leaves the reading to LevelReader:
 * Parse() hands the table over with a level number, parseText() with the text itself. Both put
 * their records in the static w3Objects, which all loader objects share. LevelLoader::m_nCurrLevel
 * has to be set before Parse(), which takes no level number of its own.
 */
#include "Game/World3Loader.h"

#include "Game/LevelLoader.h"
#include "Game/LevelReader.h"
#include "Screens/VEXO_WorldSelectionScene.h"

std::vector<World3Objects> World3Loader::w3Objects;

namespace {

// Used both for the Tag attribute in format() and by objectTypeFromTag(), so a new object type
// needs a row here besides its enumerator.
constexpr LevelName kObjectTypes[] = {
    {"Ball", World3Loader::kBall},
    {"Platform", World3Loader::kPlatform},
    {"Star", World3Loader::kStar},
    {"Character", World3Loader::kCharacter},
    {"JumpPad", World3Loader::kJumpPad},
    {"W3_OBSTACLES", World3Loader::kObstacles},
    {"Saw", World3Loader::kSaw},
    {"W3_MOVINGPLATFORM", World3Loader::kMovingPlatform},
    {"Icefall", World3Loader::kIcefall},
    {"RotPlatform", World3Loader::kRotPlatform},
    {"AnchoredRod", World3Loader::kAnchoredRod},
    {"WindFan", World3Loader::kWindFan},
    {"Gravity_Green", World3Loader::kGravityGreen},
    {"Gravity_Red", World3Loader::kGravityRed},
    {"FaucetSpout", World3Loader::kFaucetSpout},
    {"FaucetSpout_Static", World3Loader::kFaucetSpoutStatic},
    {"LavaContainer", World3Loader::kLavaContainer},
    {"LavaEmitter", World3Loader::kLavaEmitter},
    {"WaterGlass", World3Loader::kWaterGlass},
    {"W5_Obstacles", World3Loader::kW5Obstacles},
    {"SpoutHandle", World3Loader::kSpoutHandle},
    {"W5_Obstacles_Dynamic", World3Loader::kW5ObstaclesDynamic},
    {"Rock", World3Loader::kRock},
    {"MotorSwitch", World3Loader::kMotorSwitch},
    {"W5_Obstacles_Blocker", World3Loader::kW5ObstaclesBlocker},
};

// Every number is a running value: an element without it keeps the last value read in the file.
const LevelFormat<World3Objects>& format() {
    using namespace LevelRow;
    using W = World3Objects;
    // Built on the first call and shared by later ones. Tag is listed twice, once for its text and
    // once for its number. An element without x after one with x="100" gets 100 too, while a Path
    // on anything but a Saw leaves m_nSawPath alone.
    static const LevelFormat<World3Objects> kFormat = {
        .start = {},
        .flippedY = &W::m_nY,
        .flipHeight = LevelFormat<World3Objects>::FlipHeight::kScreenHeight,
        .logsFile = false,
        .attributes = {
            integer("x", &W::m_nX).keepsPrevious(),
            integer("y", &W::m_nY).keepsPrevious(),
            integer("IsPhysics", &W::m_nIsPhysics).keepsPrevious(),
            integer("IsPlist", &W::m_nIsPlist).keepsPrevious(),
            integer("ModuleID", &W::m_nModuleId).keepsPrevious(),
            integer("Shape", &W::m_nShape).keepsPrevious(),
            integer("Type", &W::m_nType).keepsPrevious(),
            integer("Distance", &W::m_nDistance).keepsPrevious(),
            decimal("SawTime", &W::m_fSawTime).keepsPrevious(),
            integer("MovingPlatformDis", &W::m_nMovingPlatformDis).keepsPrevious(),
            decimal("MovingPlatformTime", &W::m_fMovingPlatformTime).keepsPrevious(),
            decimal("FormTime", &W::m_fFormTime).keepsPrevious(),
            integer("SpoutFacing", &W::m_nSpoutFacing).keepsPrevious(),
            text("Png_name", &W::m_strPngName),
            text("Tag", &W::m_strTag),
            named("Tag", &W::m_nObjectType, kObjectTypes),
            named("Path", &W::m_nSawPath, kLevelPathNames).onlyOnTag("Saw"),
            named("MovingPlatformPath", &W::m_nMovingPlatformPath, kLevelPathNames)
                .onlyOnTag("W3_MOVINGPLATFORM"),
        }};
    return kFormat;
}

}  // namespace

// The list is static, so the end of any one loader empties it for all; finish with the records
// before the loader goes.
World3Loader::~World3Loader() {
    w3Objects.clear();
}

void World3Loader::Parse(int worldId) {
    VEXO_WorldSelectionScene::m_nCurrentWorldId = worldId;
    // Nothing is cleared first: after 12 records, a second reading starts at index 12.
    LevelReader::readFile(LevelLoader::m_nCurrLevel, format(), w3Objects);
}

void World3Loader::parseText(const std::string& text) {
    LevelReader::readText(text, format(), w3Objects);
}

int World3Loader::objectTypeFromTag(const std::string& tag) {
    // The search's own result is not looked at; a tag without a row relies on this start value.
    // "Saw" gives 32.
    int type = kUnknownObject;
    findLevelName(kObjectTypes, tag.c_str(), type);
    return type;
}
