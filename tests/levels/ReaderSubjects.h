/*
 * Gives both loaders one common set of static names, so templated test code can drive either
 * without knowing its class. Text goes in through readText or load, records come out of the
 * loader's static vector, and fields() turns each member into text that can be compared with the
 * strings in rules(). Rules refer to fields by name, so every field named in a rule must also be
 * listed in fields() of the same struct. The record vectors are static and outlive a single test,
 * so records left in them stay visible until something clears them.
 */
#pragma once
// The two level readers as subjects of one test suite: each says, in tables of its own, what its
// format is (every attribute's field, value, start value and memory; the tag numbers; the y flip;
// the attributes it does not read). The suite runs the same tests over both.
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Game/LevelLoader.h"
#include "Game/World3Loader.h"

namespace levels {

// The overload is chosen by the field's declared type, which lets the tables write every expected
// value as a string. A double field would not compile, because int and float are equally good
// conversions for it.
inline std::string show(int value) {
    return std::to_string(value);
}
// %g keeps six significant digits and drops trailing zeros, so 1.25f gives "1.25" and 8.0f gives
// "8". Expected values in the tables must be written in that form: "8.0" would never match. The
// longest %g result fits easily in 32 characters.
inline std::string show(float value) {
    char text[32];
    snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}
// Strings pass through unchanged, so an empty field shows as "" and matches a start value of "".
inline std::string show(const std::string& value) {
    return value;
}

// Every field of a record by name, shown as text.
template <class Record>
using FieldView = std::vector<std::pair<std::string, std::function<std::string(const Record&)>>>;

// Expands to one name and getter pair of a FieldView. The # operator makes the name from the
// member itself, so a renamed member breaks the build here, while the plain strings in rules() are
// not checked by the compiler. The lambda captures nothing and can be applied to any record.
#define LEVELS_FIELD(Record, field)                           \
    {                                                         \
#field, [](const Record& r) { return show(r.field); } \
    }

// What an object without the attribute gets. With kResets it is the start value again; with
// kKeepsPrevious it is whatever an earlier object last set, so a Distance of 80 is still 80 on a
// following object that has no Distance.
enum class Memory { kResets, kKeepsPrevious };
// kPhysics: read only on objects with "IsPhysics" non-zero, others keep the value;
// kTag: read only on objects of `tag`, on others (tag `otherTag`) the attribute counts as absent.
enum class Guard { kNone, kPhysics, kTag };

// One row links an attribute to one field. The text written and the value read differ where the
// reader converts: y "100" is read as "754" under a root height of 854. Rows are filled by
// position, so the member order matters, and rows that stop after memory get no guard and the tag
// "Platform".
struct AttributeRule {
    const char* attribute;
    const char* text;   // what the object that has it says
    const char* field;  // the record field it fills
    const char* read;   // the field then
    const char* start;  // the field on the file's first object without it, and after a reset
    Memory memory;
    Guard guard = Guard::kNone;
    // The Tag rows set this to "" because the attribute under test is Tag itself, and an XML
    // element may not carry the same attribute twice.
    const char* tag = "Platform";  // the objects' Tag ("" for none)
    // Matters for kTag rows. In both tables the two path attributes name each other's tag here,
    // which checks that neither path is read on the other kind of object.
    const char* otherTag = "Platform";
};

// A type of 0 is the expected answer for a tag the reader does not know, the empty tag included.
struct TagCase {
    const char* tag;
    int type;
};

// The root's attributes and y are kept as XML source text, while flipped is the number expected in
// m_nY. Empty rootAttributes stand for a root without a height.
struct YFlipCase {
    const char* rootAttributes;
    const char* y;
    int flipped;
};

// Subject for LevelLoader and its ModuleData records. Here most attributes fall back to their
// start value on each object, and the flip of y follows the height given by the root.
struct ModuleDataReader {
    using Record = ModuleData;
    using Loader = LevelLoader;
    static constexpr const char* kName = "LevelLoader";
    // Returns the loader's own vector, not a copy, so a caller sees later loads through the same
    // reference and can also clear it.
    static std::vector<Record>& records() { return LevelLoader::moduleData; }
    static void readText(const std::string& text) { LevelLoader::loadFromText(text); }
    // Hides that one loader calls this step Load and the other Parse. It needs a loader object,
    // while readText works through a static function.
    static void load(Loader& loader, int world) { loader.Load(world); }
    static int objectType(const std::string& tag) { return LevelLoader::objectTypeFromTag(tag); }

    static FieldView<Record> fields() {
        return {
            LEVELS_FIELD(ModuleData, m_nModuleId),
            LEVELS_FIELD(ModuleData, m_nX),
            LEVELS_FIELD(ModuleData, m_nY),
            LEVELS_FIELD(ModuleData, m_nIsPhysics),
            LEVELS_FIELD(ModuleData, m_nAngle),
            LEVELS_FIELD(ModuleData, m_nRestitution),
            LEVELS_FIELD(ModuleData, m_nDensity),
            LEVELS_FIELD(ModuleData, m_nMass),
            LEVELS_FIELD(ModuleData, m_nIsRemovable),
            LEVELS_FIELD(ModuleData, m_nShape),
            LEVELS_FIELD(ModuleData, m_nTeleTag),
            LEVELS_FIELD(ModuleData, m_nDelayTime),
            LEVELS_FIELD(ModuleData, m_nActiveTime),
            LEVELS_FIELD(ModuleData, m_nIsScroll),
            LEVELS_FIELD(ModuleData, m_nXAxis),
            LEVELS_FIELD(ModuleData, m_nYAxis),
            LEVELS_FIELD(ModuleData, m_nMovingPlatformDis),
            LEVELS_FIELD(ModuleData, m_nDistance),
            LEVELS_FIELD(ModuleData, m_fTranslation),
            LEVELS_FIELD(ModuleData, m_fMovingPlatformTime),
            LEVELS_FIELD(ModuleData, m_fFormTime),
            LEVELS_FIELD(ModuleData, m_fSawTime),
            LEVELS_FIELD(ModuleData, m_strTag),
            LEVELS_FIELD(ModuleData, m_strPngName),
            LEVELS_FIELD(ModuleData, m_nMovingPlatformPath),
            LEVELS_FIELD(ModuleData, m_nSawPath),
            LEVELS_FIELD(ModuleData, m_nFacing),
            LEVELS_FIELD(ModuleData, m_nObjectType),
            LEVELS_FIELD(ModuleData, m_nBodyType),
        };
    }

    // Each row is checked on its own, so one attribute may have several rows: Tag fills both
    // m_strTag and, through the tag numbers, m_nObjectType.
    static std::vector<AttributeRule> rules() {
        using enum Memory;
        using enum Guard;
        // Some values are translated, not copied: Type "1" becomes body type 2, Facing "left"
        // becomes 1 with -1 when absent, and the path words become numbers. The start of y is 854
        // because a y of 0 is flipped too. Among the physics attributes Mass alone keeps its
        // previous value; the others reset.
        return {
            {"x", "10", "m_nX", "10", "0", kKeepsPrevious},
            {"y", "100", "m_nY", "754", "854", kKeepsPrevious},  // root height 854
            {"ModuleID", "3", "m_nModuleId", "3", "0", kKeepsPrevious},
            {"Tag", "Saw", "m_strTag", "Saw", "", kResets, kNone, ""},
            {"Tag", "Saw", "m_nObjectType", "33", "0", kResets, kNone, ""},
            {"Angle", "45", "m_nAngle", "45", "0", kResets},
            {"IsPhysics", "1", "m_nIsPhysics", "1", "0", kResets},
            {"Teletag", "2", "m_nTeleTag", "2", "0", kResets},
            {"ActiveTime", "4", "m_nActiveTime", "4", "0", kResets},
            {"DelayTime", "5", "m_nDelayTime", "5", "0", kResets},
            {"PNG_NAME", "saw", "m_strPngName", "saw", "closeNormal.png", kKeepsPrevious},
            {"IsScroll", "1", "m_nIsScroll", "1", "0", kResets},
            {"XAxis", "6", "m_nXAxis", "6", "0", kResets},
            {"YAxis", "7", "m_nYAxis", "7", "0", kResets},
            {"Translation", "8.7", "m_fTranslation", "8", "0", kResets},  // read as a whole number
            {"Facing", "left", "m_nFacing", "1", "-1", kResets},
            {"Density", "3", "m_nDensity", "3", "0", kResets, kPhysics},
            {"Restitution", "4", "m_nRestitution", "4", "0", kResets, kPhysics},
            {"IsRemovable", "1", "m_nIsRemovable", "1", "0", kResets, kPhysics},
            {"Shape", "1", "m_nShape", "1", "0", kResets, kPhysics},
            {"Mass", "7", "m_nMass", "7", "0", kKeepsPrevious, kPhysics},
            {"Type", "1", "m_nBodyType", "2", "0", kResets, kPhysics},
            {"Distance", "90", "m_nDistance", "90", "0", kKeepsPrevious},
            {"SawTime", "1.5", "m_fSawTime", "1.5", "0", kKeepsPrevious},
            {"MovingPlatformDis", "9", "m_nMovingPlatformDis", "9", "0", kResets},
            {"MovingPlatformTime", "1.25", "m_fMovingPlatformTime", "1.25", "0", kResets},
            {"FormTime", "2.5", "m_fFormTime", "2.5", "0", kResets},
            {"MovingPlatformPath", "Diagonal", "m_nMovingPlatformPath", "3", "0", kResets, kTag,
             "W3_MOVINGPLATFORM", "Saw"},
            {"Path", "Vertical", "m_nSawPath", "2", "0", kResets, kTag, "Saw", "W3_MOVINGPLATFORM"},
        };
    }

    // The other reader's attributes; this one reads none of them.
    static std::vector<const char*> ignoredAttributes() { return {"Png_name", "IsPlist", "SpoutFacing"}; }

    // Tags match exactly, in case and in spaces: "Ball" is 20, but "ball" and "Ball " are 0. Two
    // spellings, "CHARACTER TARGET" and "Character", share the number 23.
    static std::vector<TagCase> tags() {
        return {
            {"Ball", 20},         {"Platform", 21},
            {"Star", 22},         {"CHARACTER TARGET", 23},
            {"Character", 23},    {"Bar", 24},
            {"Teleport", 25},     {"Electric", 26},
            {"Jumppad", 27},      {"TENTACLEHEAD", 28},
            {"GRASS_LARGE", 29},  {"GRASS_SMALL", 30},
            {"TENTACLE_BAR", 31}, {"W3_MOVINGPLATFORM", 32},
            {"Saw", 33},          {"IceFall", 34},
            {"Flippers", 35},     {"Donut", 36},
            {"DeadlyBars", 37},   {"ball", 0},
            {"JumpPad", 0},       {"Icefall", 0},
            {"RotPlatform", 0},   {"", 0},
            {"Ball ", 0},
        };
    }

    // The result is root height minus y. The 1200 row shows that the height really comes from the
    // file: 1200 - 100 = 1100, where a fixed 854 would give 754.
    static std::vector<YFlipCase> yFlips() {
        return {
            {"height=\"854\"", "0", 854},
            {"height=\"854\"", "854", 0},
            {"height=\"854\"", "100", 754},
            {"height=\"1200\"", "100", 1100},
        };
    }

    // tests/fixtures/levels: level 7 holds the eye and a dynamic platform.
    static constexpr int kFixtureLevel = 7;
    static void expectFixture(const std::vector<Record>& records);
};

// Subject for World3Loader and its World3Objects records. The split is simple here: plain numeric
// attributes keep their previous value, while strings, the object type and the two paths start
// afresh on each object.
struct World3ObjectsReader {
    using Record = World3Objects;
    using Loader = World3Loader;
    static constexpr const char* kName = "World3Loader";
    static std::vector<Record>& records() { return World3Loader::w3Objects; }
    static void readText(const std::string& text) { World3Loader::parseText(text); }
    // Parse appends to the records already there, and they are gone once the loader is destroyed,
    // so results must be read while the loader is alive.
    static void load(Loader& loader, int world) { loader.Parse(world); }
    static int objectType(const std::string& tag) { return World3Loader::objectTypeFromTag(tag); }

    static FieldView<Record> fields() {
        return {
            LEVELS_FIELD(World3Objects, m_nX),
            LEVELS_FIELD(World3Objects, m_nY),
            LEVELS_FIELD(World3Objects, m_nIsPhysics),
            LEVELS_FIELD(World3Objects, m_nIsPlist),
            LEVELS_FIELD(World3Objects, m_nModuleId),
            LEVELS_FIELD(World3Objects, m_nShape),
            LEVELS_FIELD(World3Objects, m_nType),
            LEVELS_FIELD(World3Objects, m_nDistance),
            LEVELS_FIELD(World3Objects, m_nMovingPlatformDis),
            LEVELS_FIELD(World3Objects, m_nSpoutFacing),
            LEVELS_FIELD(World3Objects, m_fSawTime),
            LEVELS_FIELD(World3Objects, m_fMovingPlatformTime),
            LEVELS_FIELD(World3Objects, m_fFormTime),
            LEVELS_FIELD(World3Objects, m_strTag),
            LEVELS_FIELD(World3Objects, m_strPngName),
            LEVELS_FIELD(World3Objects, m_nObjectType),
            LEVELS_FIELD(World3Objects, m_nSawPath),
            LEVELS_FIELD(World3Objects, m_nMovingPlatformPath),
        };
    }

    // The same attribute can behave differently from the other reader: Shape and IsPhysics keep
    // their value here and reset there, and Shape needs no physics guard. Rows must not be copied
    // between the tables unchecked.
    static std::vector<AttributeRule> rules() {
        using enum Memory;
        using enum Guard;
        return {
            {"x", "10", "m_nX", "10", "0", kKeepsPrevious},
            {"y", "100", "m_nY", "754", "854", kKeepsPrevious},
            {"IsPhysics", "1", "m_nIsPhysics", "1", "0", kKeepsPrevious},
            {"IsPlist", "1", "m_nIsPlist", "1", "0", kKeepsPrevious},
            {"ModuleID", "2", "m_nModuleId", "2", "0", kKeepsPrevious},
            {"Shape", "1", "m_nShape", "1", "0", kKeepsPrevious},
            {"Type", "2", "m_nType", "2", "0", kKeepsPrevious},  // as written, no body-type table
            {"Distance", "80", "m_nDistance", "80", "0", kKeepsPrevious},
            {"SawTime", "2.5", "m_fSawTime", "2.5", "0", kKeepsPrevious},
            {"MovingPlatformDis", "60", "m_nMovingPlatformDis", "60", "0", kKeepsPrevious},
            {"MovingPlatformTime", "1.5", "m_fMovingPlatformTime", "1.5", "0", kKeepsPrevious},
            {"FormTime", "0.75", "m_fFormTime", "0.75", "0", kKeepsPrevious},
            {"SpoutFacing", "-1", "m_nSpoutFacing", "-1", "0", kKeepsPrevious},
            {"Png_name", "plat", "m_strPngName", "plat", "", kResets},
            {"Tag", "Saw", "m_strTag", "Saw", "", kResets, kNone, ""},
            {"Tag", "Saw", "m_nObjectType", "32", "0", kResets, kNone, ""},
            {"Path", "Zigzag", "m_nSawPath", "4", "0", kResets, kTag, "Saw", "W3_MOVINGPLATFORM"},
            {"MovingPlatformPath", "Vertical", "m_nMovingPlatformPath", "2", "0", kResets, kTag,
             "W3_MOVINGPLATFORM", "Saw"},
        };
    }

    // Each of these is a rule of the other reader. PNG_NAME differs from this reader's Png_name in
    // case alone, so it also shows that attribute names are case-sensitive.
    static std::vector<const char*> ignoredAttributes() {
        return {"PNG_NAME", "Angle",  "Teletag",     "ActiveTime",  "DelayTime", "IsScroll", "XAxis",
                "YAxis",    "Facing", "Translation", "Restitution", "Density",   "Mass",     "IsRemovable"};
    }

    // The numbers are this reader's own: Saw is 32 and W3_MOVINGPLATFORM 33, the reverse of the
    // other table. An object type therefore means something only together with the reader that
    // produced it.
    static std::vector<TagCase> tags() {
        return {
            {"Ball", 20},
            {"Platform", 21},
            {"Star", 22},
            {"Character", 23},
            {"JumpPad", 27},
            {"W3_OBSTACLES", 31},
            {"Saw", 32},
            {"W3_MOVINGPLATFORM", 33},
            {"Icefall", 34},
            {"RotPlatform", 35},
            {"AnchoredRod", 36},
            {"WindFan", 37},
            {"Gravity_Green", 38},
            {"Gravity_Red", 39},
            {"FaucetSpout", 40},
            {"FaucetSpout_Static", 41},
            {"LavaContainer", 42},
            {"LavaEmitter", 43},
            {"WaterGlass", 44},
            {"W5_Obstacles", 45},
            {"SpoutHandle", 46},
            {"W5_Obstacles_Dynamic", 47},
            {"Rock", 48},
            {"MotorSwitch", 49},
            {"W5_Obstacles_Blocker", 50},
            // spellings and tags of the other reader get no number here
            {"IceFall", 0},
            {"Jumppad", 0},
            {"CHARACTER TARGET", 0},
            {"Flippers", 0},
            {"DeadlyBars", 0},
            {"TENTACLEHEAD", 0},
            {"", 0},
        };
    }

    // y is flipped against 854 whatever the root says.
    static std::vector<YFlipCase> yFlips() {
        // A root height of 1000 tells the two rules apart: y 100 gives 854 - 100 = 754, where
        // using the root would give 900. The last row has no height at all and must give the same
        // 754.
        return {
            {"height=\"1000\"", "0", 854},
            {"height=\"1000\"", "854", 0},
            {"height=\"1000\"", "100", 754},
            {"", "100", 754},
        };
    }

    // tests/fixtures/levels: level 41 holds the eye and a horizontal saw.
    static constexpr int kFixtureLevel = 41;
    static void expectFixture(const std::vector<Record>& records);
};

}  // namespace levels
