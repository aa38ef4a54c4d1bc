#include "Game/LevelLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Screens/VEXO_WorldSelectionScene.h"
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"

namespace {

using testkit::LogCapture;

std::string level(const std::string& groups,
                  const std::string& rootAttributes = "width=\"480\" height=\"854\"") {
    return "<Map " + rootAttributes + ">" + groups + "</Map>";
}

class LevelLoaderTest : public ::testing::Test {
  protected:
    void TearDown() override { LevelLoader::moduleData.clear(); }
    const std::vector<ModuleData>& records() const { return LevelLoader::moduleData; }
};

TEST_F(LevelLoaderTest, GroupsAfterTheFirstLevelElementAreReadInDocumentOrder) {
    LevelLoader::loadFromText(
        level(R"(<Level><O Tag="Ball" x="1"/><O Tag="Star" x="2"/><O Tag="Saw" x="3"/></Level>)"));
    std::vector<std::pair<std::string, int>> single;
    for (const auto& r : records())
        single.emplace_back(r.m_strTag, r.m_nX);
    LevelLoader::moduleData.clear();

    // Elements before "Level" are no groups; every sibling after it is one, whatever its name.
    LevelLoader::loadFromText(
        level(R"(<Before><O Tag="Bar"/></Before><Level><O Tag="Ball" x="1"/></Level>)"
              R"(<Extra><O Tag="Star" x="2"/></Extra><Level><O Tag="Saw" x="3"/></Level>)"));
    std::vector<std::pair<std::string, int>> spread;
    for (const auto& r : records())
        spread.emplace_back(r.m_strTag, r.m_nX);
    EXPECT_EQ(single, spread);
    ASSERT_EQ(spread.size(), 3u);
    EXPECT_EQ(spread[2].first, "Saw");
}

TEST_F(LevelLoaderTest, YIsFlippedAgainstTheRootHeight) {
    LevelLoader::loadFromText(
        level(R"(<Level><O Tag="Ball" y="0"/><O Tag="Ball" y="854"/><O Tag="Ball" y="100"/></Level>)"));
    ASSERT_EQ(records().size(), 3u);
    EXPECT_EQ(records()[0].m_nY, 854);
    EXPECT_EQ(records()[1].m_nY, 0);
    EXPECT_EQ(records()[2].m_nY, 754);
    LevelLoader::moduleData.clear();
    LevelLoader::loadFromText(
        level(R"(<Level><O Tag="Ball" y="100"/></Level>)", "width=\"480\" height=\"1200\""));
    EXPECT_EQ(records()[0].m_nY, 1100);
}

TEST_F(LevelLoaderTest, KeepsPreviousAttributesCarryAcrossObjectsAndGroups) {
    LevelLoader::loadFromText(
        level(R"(<Level><O Tag="Saw" x="10" y="20" ModuleID="3" PNG_NAME="saw" Distance="90" SawTime="1.5")"
              R"(   Angle="45" Teletag="2" ActiveTime="4" DelayTime="5" IsScroll="1" XAxis="6" YAxis="7")"
              R"(   Translation="8" MovingPlatformDis="9" MovingPlatformTime="1.25" FormTime="2.5"/></Level>)"
              R"(<Level><O Tag="Saw"/></Level>)"));
    ASSERT_EQ(records().size(), 2u);
    const ModuleData& second = records()[1];
    // keeps previous
    EXPECT_EQ(second.m_nX, 10);
    EXPECT_EQ(second.m_nY, 834);
    EXPECT_EQ(second.m_nModuleId, 3);
    EXPECT_EQ(second.m_strPngName, "saw");
    EXPECT_EQ(second.m_nDistance, 90);
    EXPECT_FLOAT_EQ(second.m_fSawTime, 1.5f);
    // back to 0
    EXPECT_EQ(second.m_nAngle, 0);
    EXPECT_EQ(second.m_nTeleTag, 0);
    EXPECT_EQ(second.m_nActiveTime, 0);
    EXPECT_EQ(second.m_nDelayTime, 0);
    EXPECT_EQ(second.m_nIsScroll, 0);
    EXPECT_EQ(second.m_nXAxis, 0);
    EXPECT_EQ(second.m_nYAxis, 0);
    EXPECT_EQ(second.m_fTranslation, 0.0f);
    EXPECT_EQ(second.m_nMovingPlatformDis, 0);
    EXPECT_EQ(second.m_fMovingPlatformTime, 0.0f);
    EXPECT_EQ(second.m_fFormTime, 0.0f);
    const ModuleData& first = records()[0];
    EXPECT_EQ(first.m_nAngle, 45);
    EXPECT_EQ(first.m_fTranslation, 8.0f);
    EXPECT_FLOAT_EQ(first.m_fMovingPlatformTime, 1.25f);
    EXPECT_FLOAT_EQ(first.m_fFormTime, 2.5f);
}

TEST_F(LevelLoaderTest, FirstObjectWithoutKeepsPreviousAttributesGetsTheStartValues) {
    LevelLoader::loadFromText(level(R"(<Level><O Tag="Ball"/></Level>)"));
    ASSERT_EQ(records().size(), 1u);
    const ModuleData& r = records()[0];
    EXPECT_EQ(r.m_strPngName, "closeNormal.png");
    EXPECT_EQ(r.m_nX, 0);
    EXPECT_EQ(r.m_nY, 854);
    EXPECT_EQ(r.m_nModuleId, 0);
    EXPECT_EQ(r.m_nMass, 0);
    EXPECT_EQ(r.m_nDistance, 0);
    EXPECT_EQ(r.m_fSawTime, 0.0f);
    EXPECT_EQ(r.m_nFacing, -1);
    EXPECT_EQ(r.m_nBodyType, 0);
}

TEST_F(LevelLoaderTest, PhysicsAttributesAreReadOnlyForPhysicsObjects) {
    LevelLoader::loadFromText(level(
        R"(<Level><O Tag="Platform" IsPhysics="1" Density="3" Restitution="4" IsRemovable="1" Shape="1" Mass="7" Type="1"/>)"
        R"(<O Tag="Platform" Density="9" Restitution="9" IsRemovable="0" Shape="0" Mass="9" Type="2"/>)"
        R"(<O Tag="Platform" IsPhysics="1"/></Level>)"));
    ASSERT_EQ(records().size(), 3u);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const ModuleData& r = records()[i];
        EXPECT_EQ(r.m_nDensity, 3);
        EXPECT_EQ(r.m_nRestitution, 4);
        EXPECT_EQ(r.m_nIsRemovable, 1);
        EXPECT_EQ(r.m_nShape, 1);
        EXPECT_EQ(r.m_nMass, 7);
        EXPECT_EQ(r.m_nBodyType, 2);
    }
    EXPECT_EQ(records()[1].m_nIsPhysics, 0);
    // A physics object resets the five defaulted ones; Mass keeps the previous value.
    const ModuleData& third = records()[2];
    EXPECT_EQ(third.m_nDensity, 0);
    EXPECT_EQ(third.m_nRestitution, 0);
    EXPECT_EQ(third.m_nIsRemovable, 0);
    EXPECT_EQ(third.m_nShape, 0);
    EXPECT_EQ(third.m_nMass, 7);
    EXPECT_EQ(third.m_nBodyType, 0);
}

TEST_F(LevelLoaderTest, PathsAreReadOnlyForTheirOwnTag) {
    LevelLoader::loadFromText(
        level(R"(<Level><O Tag="Saw" Path="Vertical" MovingPlatformPath="Diagonal"/>)"
              R"(<O Tag="W3_MOVINGPLATFORM" Path="Vertical" MovingPlatformPath="Diagonal"/>)"
              R"(<O Tag="Platform" Path="Vertical" MovingPlatformPath="Diagonal"/></Level>)"));
    ASSERT_EQ(records().size(), 3u);
    EXPECT_EQ(records()[0].m_nSawPath, 2);
    EXPECT_EQ(records()[0].m_nMovingPlatformPath, 0);
    EXPECT_EQ(records()[1].m_nSawPath, 0);
    EXPECT_EQ(records()[1].m_nMovingPlatformPath, 3);
    EXPECT_EQ(records()[2].m_nSawPath, 0);
    EXPECT_EQ(records()[2].m_nMovingPlatformPath, 0);
}

TEST_F(LevelLoaderTest, ObjectTypesFromTags) {
    const std::vector<std::pair<std::string, int>> cases = {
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
    for (const auto& [tag, type] : cases) {
        EXPECT_EQ(LevelLoader::objectTypeFromTag(tag), type) << tag;
    }
}

TEST_F(LevelLoaderTest, FacingBodyTypeAndPathConversions) {
    const std::vector<std::pair<std::string, int>> facings = {
        {"down", 0}, {"left", 1}, {"right", 2}, {"static", 3}, {"Down", -1}, {"", -1}, {"up", -1}};
    for (const auto& [name, value] : facings) {
        EXPECT_EQ(LevelLoader::facingFromName(name), value) << name;
    }
    const std::vector<std::pair<int, int>> bodyTypes = {{0, 0}, {1, 2}, {2, 1}, {3, 0}, {-1, 0}};
    for (const auto& [type, value] : bodyTypes) {
        EXPECT_EQ(LevelLoader::bodyTypeFromFileType(type), value) << type;
    }
    const std::vector<std::pair<std::string, int>> paths = {
        {"Static", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Diagonal", 3},
        {"Zigzag", 4}, {"zigzag", 0},     {"Nothing", 0},  {"", 0}};
    for (const auto& [name, value] : paths) {
        LevelLoader::loadFromText(level("<Level><O Tag=\"Saw\" Path=\"" + name + "\"/></Level>"));
        EXPECT_EQ(records().back().m_nSawPath, value) << name;
    }
    LevelLoader::loadFromText(
        level(R"(<Level><O Tag="TENTACLEHEAD" Facing="left"/><O Tag="TENTACLEHEAD"/></Level>)"));
    EXPECT_EQ(records()[records().size() - 2].m_nFacing, 1);
    EXPECT_EQ(records().back().m_nFacing, -1);  // Facing resets after every object
}

TEST_F(LevelLoaderTest, LoadReadsTheCurrentLevelFileAndAppends) {
    engine::FileUtils::getInstance().setResourceRoot(std::string(getenv("QUIBS_FIXTURES")) + "/levels");
    LevelLoader::m_nCurrLevel = 7;
    LogCapture log;
    {
        LevelLoader loader;
        loader.Load(2);
        EXPECT_EQ(VEXO_WorldSelectionScene::m_nCurrentWorldId, 2);
        ASSERT_EQ(records().size(), 2u);
        EXPECT_EQ(records()[0].m_strPngName, "ball");
        EXPECT_EQ(records()[1].m_nY, 154);
        EXPECT_EQ(records()[1].m_nBodyType, 2);
        EXPECT_EQ(records()[1].m_nDensity, 3);
        loader.Load(1);  // never empties first
        EXPECT_EQ(records().size(), 4u);
        EXPECT_EQ(VEXO_WorldSelectionScene::m_nCurrentWorldId, 1);
    }
    EXPECT_TRUE(records().empty());  // the loader's end empties the list
    EXPECT_EQ(log.count("Xml Path: "), 2);
    EXPECT_EQ(log.count("Common/Levels/Level_7.xml "), 2);
    EXPECT_EQ(log.count("Buffer <?xml"), 2);

    LevelLoader::m_nCurrLevel = 99;
    LevelLoader loader;
    loader.Load(1);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(log.count("Level_99.xml cannot be read"), 1);
}

}  // namespace
