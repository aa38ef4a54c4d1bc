// Every picture and physics shape a shipped level names exists in the pack, in the sheet and shape
// file of that level's world.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "assets/AssetPackTest.h"

namespace {

using assetpack::manifest;

// Walks the objects of each level's XML and lists the frames, shapes and pictures they name that
// the manifest does not promise. levelNumber takes the number from the file name, rulesFor turns
// it into a sheet, a shape file and an attribute style, and checkLevel applies the tag rules of
// that range of levels. Only the manifest is consulted, not the asset files behind it. checkLevel
// returns messages instead of failing, so the last test can run it on fixtures and compare the
// misses it finds.
std::set<std::string> sheetFrames(const std::string& sheet) {
    std::set<std::string> out;
    const auto& sheets = manifest()["sheets"];
    if (!sheets.HasMember(sheet.c_str()))
        return out;
    for (const auto& f : sheets[sheet.c_str()]["frames"].GetObject())
        out.insert(f.name.GetString());
    return out;
}

std::set<std::string> shapeNames(const std::string& file) {
    std::set<std::string> out;
    const auto& shapes = manifest()["shapes"];
    // An unlisted file gives an empty set, so each shape a level wants from it is reported as
    // missing.
    if (!shapes.HasMember(file.c_str()))
        return out;
    for (const auto& n : shapes[file.c_str()].GetArray())
        out.insert(n.GetString());
    return out;
}

bool isPicture(const std::string& path) {
    // The key is the full path with its extension, such as "Common/Ball.png".
    return manifest()["pictures"].HasMember(path.c_str());
}

// What one object needs from the pack, by world and tag; returns the names that are missing.
struct WorldRules {
    std::string sheet;      // sprite sheet of the world scene ("" for the worlds drawn from files)
    std::string shapeFile;  // its shape file
    bool extendedReader;    // "Png_name" (later worlds) instead of "PNG_NAME"
};

WorldRules rulesFor(int level) {
    // The upper bounds are inclusive: level 20 still uses World_1 and level 21 is the first with
    // World_2. Everything above 80 shares the last entry.
    if (level <= 20)
        return {"Common/World_1/World_1.plist", "Common/World1.plist", false};
    if (level <= 40)
        return {"Common/World_2/World_2.plist", "Common/World2.plist", false};
    if (level <= 60)
        return {"Common/World_3/World_3.plist", "Common/World3plist.plist", true};
    if (level <= 80)
        return {"", "Common/World5_2.plist", true};
    return {"", "Common/World2.plist", true};
}

std::vector<std::string> checkLevel(const std::filesystem::path& file, int level) {
    std::vector<std::string> missing;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.string().c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        return {"does not parse"};
    }
    const WorldRules rules = rulesFor(level);
    const std::set<std::string> frames = sheetFrames(rules.sheet);
    const std::set<std::string> shapes = shapeNames(rules.shapeFile);
    // These helpers record one message per use, so a missing name shared by three objects appears
    // three times.
    auto needFrame = [&](const std::string& name) {
        if (!frames.count(name))
            missing.push_back("frame " + name + " in " + rules.sheet);
    };
    auto needShape = [&](const std::string& name) {
        if (!shapes.count(name))
            missing.push_back("shape " + name + " in " + rules.shapeFile);
    };
    auto needPicture = [&](const std::string& name) {
        if (!isPicture("Common/" + name + ".png"))
            missing.push_back("picture Common/" + name + ".png");
    };
    // Liquid-world kinds drawn from "Common/%s.png" and those of them that get a body.
    static const std::set<std::string> liquidPictures = {
        "Ball",          "FaucetSpout",      "FaucetSpout_Static",
        "W5_Obstacles",  "WindFan",          "W5_Obstacles_Blocker",
        "Rock",          "MotorSwitch",      "W5_Obstacles_Dynamic",
        "RotPlatform",   "AnchoredRod",      "JumpPad",
        "LavaContainer", "W3_MOVINGPLATFORM"};
    static const std::set<std::string> liquidNoBody = {"FaucetSpout", "FaucetSpout_Static"};

    std::string png;  // the first reader keeps the previous object's picture name
    const tinyxml2::XMLElement* group = doc.RootElement()->FirstChildElement("Level");
    // The search starts at the first element called Level, but the step has no name filter, so
    // later siblings are visited whatever they are called.
    for (; group; group = group->NextSiblingElement()) {
        for (const auto* obj = group->FirstChildElement(); obj; obj = obj->NextSiblingElement()) {
            // Attribute returns null when the attribute is absent, and a std::string must not be
            // built from null.
            const std::string tag = obj->Attribute("Tag") ? obj->Attribute("Tag") : "";
            // The extended reader clears the name for an object without one. The other keeps it:
            // an object without PNG_NAME that follows one naming "Bar_w1_long" is checked as
            // "Bar_w1_long" too.
            if (rules.extendedReader) {
                png = obj->Attribute("Png_name") ? obj->Attribute("Png_name") : "";
            } else if (obj->Attribute("PNG_NAME")) {
                png = obj->Attribute("PNG_NAME");
            }
            if (level <= 20) {
                if (tag == "Ball" || tag == "Teleport" || tag == "DeadlyBars")
                    needFrame(png + ".png");
                // A bar needs both under one name, the frame with ".png" and the shape without it.
                if (tag == "Bar") {
                    needFrame(png + ".png");
                    needShape(png);
                }
                // For moving platforms only the shape is checked, here and in the next two ranges.
                if (tag == "W3_MOVINGPLATFORM")
                    needShape(png);
            } else if (level <= 40) {
                if (tag == "Teleport")
                    needFrame(png + ".png");
                // Used as written, so the level must give the extension itself; the grass tags
                // below accept the name with or without it.
                if (tag == "TENTACLE_BAR")
                    needFrame(png);
                if (tag == "GRASS_SMALL" || tag == "GRASS_LARGE")
                    needFrame(png.ends_with(".png") ? png : png + ".png");
                if (tag == "W3_MOVINGPLATFORM")
                    needShape(png);
            } else if (level <= 60) {
                if (tag == "W3_OBSTACLES") {
                    needFrame(png + ".png");
                    needShape(png);
                }
                if (tag == "W3_MOVINGPLATFORM")
                    needShape(png);
            } else if (level <= 80) {
                // The picture is a file under Common, not a sheet frame, and each kind outside
                // liquidNoBody also needs a shape of the same name.
                if (liquidPictures.count(tag)) {
                    needPicture(png);
                    if (!liquidNoBody.count(tag))
                        needShape(png);
                }
            } else if (tag == "Gravity_Green" || tag == "Gravity_Red") {
                // In this last range only pictures are checked; no tag asks for a shape.
                needPicture(png);
            }
        }
    }
    return missing;
}

int levelNumber(const std::filesystem::path& file) {
    std::smatch m;
    // The match refers to this string, so it needs a variable that lives as long as m.
    const std::string name = file.filename().string();
    // "Level_12.xml" gives 12. A name that does not fit as a whole gives 0, which the caller takes
    // as not a level and skips.
    return std::regex_match(name, m, std::regex(R"(Level_(\d+)\.xml)")) ? std::stoi(m[1]) : 0;
}

TEST(LevelAssets, EveryShippedLevelFindsItsPicturesAndShapes) {
    const auto dir = assetpack::assetsDir() / "Common/Levels";
    // Leaves the test as skipped instead of letting the directory iterator throw.
    if (!std::filesystem::exists(dir))
        GTEST_SKIP() << "no level files yet";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const int level = levelNumber(entry.path());
        if (level == 0)
            continue;
        for (const auto& m : checkLevel(entry.path(), level))
            ADD_FAILURE() << entry.path().filename() << ": " << m;
    }
}

TEST(LevelAssets, TheCheckFindsAMissingShapeAndAcceptsTheDocumentedNames) {
    const auto dir =
        std::filesystem::path(std::getenv("QUIBS_FIXTURES") ? std::getenv("QUIBS_FIXTURES") : "fixtures") /
        "asset_levels";
    // The number passed in picks the rules, not the file name: 3 selects the World_1 sheet and
    // PNG_NAME, 44 the World_3 sheet and Png_name.
    EXPECT_TRUE(checkLevel(dir / "Level_3.xml", 3).empty());
    EXPECT_TRUE(checkLevel(dir / "Level_44.xml", 44).empty());
    const auto missing = checkLevel(dir / "Level_5.xml", 5);
    // One unknown bar name yields two messages, the frame before the shape because checkLevel asks
    // in that order. The ASSERT protects the indexing below.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0], "frame Bar_w1_huge.png in Common/World_1/World_1.plist");
    EXPECT_EQ(missing[1], "shape Bar_w1_huge in Common/World1.plist");
}

}  // namespace
