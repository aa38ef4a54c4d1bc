/*
 * Describes the ModuleData level format as a table of attribute rows and has LevelReader append
 * the resulting records to the static moduleData. The tag and facing tables serve both the rows
 * and the public lookups, so a word has the same number in both. Load takes the level from
 * m_nCurrLevel, which must be set before the call. Loading twice adds to the list; nothing here
 * empties it but the destructor.
 */
#include "Game/LevelLoader.h"

#include "Game/LevelReader.h"
#include "Screens/VEXO_WorldSelectionScene.h"

std::vector<ModuleData> LevelLoader::moduleData;
int LevelLoader::m_nCurrLevel = 0;

namespace {

// Two tags share the character type. The match is exact, so "Saw" is found and "saw" is not; an
// unlisted tag gives the start value in a record and kUnknownObject from objectTypeFromTag.
constexpr LevelName kObjectTypes[] = {
    {"Ball", LevelLoader::kBall},
    {"Platform", LevelLoader::kPlatform},
    {"Star", LevelLoader::kStar},
    {"CHARACTER TARGET", LevelLoader::kCharacter},
    {"Character", LevelLoader::kCharacter},
    {"Bar", LevelLoader::kBar},
    {"Teleport", LevelLoader::kTeleport},
    {"Electric", LevelLoader::kElectric},
    {"Jumppad", LevelLoader::kJumppad},
    {"TENTACLEHEAD", LevelLoader::kTentacleHead},
    {"GRASS_LARGE", LevelLoader::kGrassLarge},
    {"GRASS_SMALL", LevelLoader::kGrassSmall},
    {"TENTACLE_BAR", LevelLoader::kTentacleBar},
    {"W3_MOVINGPLATFORM", LevelLoader::kMovingPlatform},
    {"Saw", LevelLoader::kSaw},
    {"IceFall", LevelLoader::kIceFall},
    {"Flippers", LevelLoader::kFlippers},
    {"Donut", LevelLoader::kDonut},
    {"DeadlyBars", LevelLoader::kDeadlyBars},
};

constexpr LevelName kFacings[] = {{"down", 0}, {"left", 1}, {"right", 2}, {"static", 3}};

// PNG_NAME keeps the previous value when absent, so this name lasts until the first object that
// brings its own.
ModuleData startValues() {
    ModuleData start;
    start.m_strPngName = "closeNormal.png";
    return start;
}

const LevelFormat<ModuleData>& format() {
    using namespace LevelRow;
    using M = ModuleData;
    // Built on the first call and shared afterwards. The physics and tag conditions look at the
    // XML element, not at the record, so a row does not depend on IsPhysics or Tag being read
    // before it. A physics-only row has two fallbacks: after an object with Density 5, a
    // non-physics object still holds 5, while a physics object without Density goes back to the
    // start value.
    static const LevelFormat<ModuleData> kFormat = {
        .start = startValues(),
        .flippedY = &M::m_nY,
        .flipHeight = LevelFormat<ModuleData>::FlipHeight::kRootHeight,
        .logsFile = true,
        .attributes = {
            integer("x", &M::m_nX).keepsPrevious(),
            integer("y", &M::m_nY).keepsPrevious(),
            integer("ModuleID", &M::m_nModuleId).keepsPrevious(),
            text("Tag", &M::m_strTag),
            named("Tag", &M::m_nObjectType, kObjectTypes),
            integer("Angle", &M::m_nAngle),
            integer("IsPhysics", &M::m_nIsPhysics),
            integer("Teletag", &M::m_nTeleTag),
            integer("ActiveTime", &M::m_nActiveTime),
            integer("DelayTime", &M::m_nDelayTime),
            text("PNG_NAME", &M::m_strPngName).keepsPrevious(),
            integer("IsScroll", &M::m_nIsScroll),
            integer("XAxis", &M::m_nXAxis),
            integer("YAxis", &M::m_nYAxis),
            integer("Translation", &M::m_fTranslation),
            named("Facing", &M::m_nFacing, kFacings),
            integer("Density", &M::m_nDensity).onlyOnPhysicsObjects(),
            integer("Restitution", &M::m_nRestitution).onlyOnPhysicsObjects(),
            integer("IsRemovable", &M::m_nIsRemovable).onlyOnPhysicsObjects(),
            integer("Shape", &M::m_nShape).onlyOnPhysicsObjects(),
            integer("Mass", &M::m_nMass).keepsPrevious().onlyOnPhysicsObjects(),
            integer("Type", &M::m_nBodyType, LevelLoader::bodyTypeFromFileType).onlyOnPhysicsObjects(),
            integer("Distance", &M::m_nDistance).keepsPrevious(),
            decimal("SawTime", &M::m_fSawTime).keepsPrevious(),
            integer("MovingPlatformDis", &M::m_nMovingPlatformDis),
            decimal("MovingPlatformTime", &M::m_fMovingPlatformTime),
            decimal("FormTime", &M::m_fFormTime),
            named("MovingPlatformPath", &M::m_nMovingPlatformPath, kLevelPathNames)
                .onlyOnTag("W3_MOVINGPLATFORM"),
            named("Path", &M::m_nSawPath, kLevelPathNames).onlyOnTag("Saw"),
        }};
    return kFormat;
}

}  // namespace

// The list is static, so destroying one loader empties it for everyone; a loader must outlive the
// use of its records.
LevelLoader::~LevelLoader() {
    moduleData.clear();
}

void LevelLoader::Load(int worldId) {
    // The world does not affect the reading: the file is chosen by m_nCurrLevel alone.
    VEXO_WorldSelectionScene::m_nCurrentWorldId = worldId;
    LevelReader::readFile(m_nCurrLevel, format(), moduleData);
}

void LevelLoader::loadFromText(const std::string& text) {
    LevelReader::readText(text, format(), moduleData);
}

// The lookup leaves `type` alone on a miss, so its initial value is the answer for an unknown tag.
int LevelLoader::objectTypeFromTag(const std::string& tag) {
    int type = kUnknownObject;
    findLevelName(kObjectTypes, tag.c_str(), type);
    return type;
}

// -1 keeps an unknown name apart from "down", which is 0.
int LevelLoader::facingFromName(const std::string& name) {
    int facing = -1;
    findLevelName(kFacings, name.c_str(), facing);
    return facing;
}

// Box2D numbers kinematic 1 and dynamic 2, the file the other way round, hence the swap. The Type
// row calls this only for text that parsed as a number; otherwise the start value is stored
// unconverted.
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
