/*
 * Checks World3Loader directly with small inline maps and one level file, spelling out the
 * expected records by hand. Most cases feed text to parseText or a tag to objectTypeFromTag; the
 * last goes through Parse, which takes its level number from LevelLoader's static state. Results
 * land in the static w3Objects vector, which the fixture clears after each test so that record
 * counts and indexes start from zero.
 */
#include "Game/World3Loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Game/LevelLoader.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"

namespace {

using testkit::LogCapture;

// The root height is deliberately not 854, so a reader that used it for the flip would give
// different y values.
std::string level(const std::string& objects) {
    return "<Map width=\"480\" height=\"1000\"><Level>" + objects + "</Level></Map>";
}

class World3LoaderTest : public ::testing::Test {
  protected:
    // The vector is static and parsing can add to what is there, so without this the size checks
    // of a later test in the same process could fail.
    void TearDown() override { World3Loader::w3Objects.clear(); }
    const std::vector<World3Objects>& records() const { return World3Loader::w3Objects; }
};

TEST_F(World3LoaderTest, YIsFlippedAgainst854WhateverTheRootSays) {
    World3Loader::parseText(level(R"(<O Tag="Ball" y="0"/><O Tag="Ball" y="854"/><O Tag="Ball" y="100"/>)"));
    ASSERT_EQ(records().size(), 3u);
    EXPECT_EQ(records()[0].m_nY, 854);
    EXPECT_EQ(records()[1].m_nY, 0);
    EXPECT_EQ(records()[2].m_nY, 754);
}

// Three objects in a row: one before the attributes appear, one that sets them, and one with
// nothing but a Tag. The last must repeat the numbers of the second.
TEST_F(World3LoaderTest, MissingNumbersKeepTheRunningValue) {
    World3Loader::parseText(level(
        R"(<O Tag="Ball" x="3"/>)"
        R"(<O Tag="Saw" x="10" IsPhysics="1" IsPlist="1" ModuleID="2" Shape="1" Type="2" Distance="80" SawTime="2.5")"
        R"(   MovingPlatformDis="60" MovingPlatformTime="1.5" FormTime="0.75" SpoutFacing="-1" Path="Zigzag"/>)"
        R"(<O Tag="Saw"/>)"));
    ASSERT_EQ(records().size(), 3u);
    EXPECT_EQ(records()[0].m_nSpoutFacing, 0);  // before any object had it
    EXPECT_EQ(records()[0].m_fSawTime, 0.0f);
    // Index 2 is the object with only a Tag, so every number expected from it was left by the
    // object before.
    const World3Objects& second = records()[2];
    EXPECT_EQ(second.m_nX, 10);
    EXPECT_EQ(second.m_nIsPhysics, 1);
    EXPECT_EQ(second.m_nIsPlist, 1);
    EXPECT_EQ(second.m_nModuleId, 2);
    EXPECT_EQ(second.m_nShape, 1);
    EXPECT_EQ(second.m_nType, 2);
    EXPECT_EQ(second.m_nDistance, 80);
    EXPECT_FLOAT_EQ(second.m_fSawTime, 2.5f);
    EXPECT_EQ(second.m_nMovingPlatformDis, 60);
    EXPECT_FLOAT_EQ(second.m_fMovingPlatformTime, 1.5f);
    EXPECT_FLOAT_EQ(second.m_fFormTime, 0.75f);
    EXPECT_EQ(second.m_nSpoutFacing, -1);
    EXPECT_EQ(records()[1].m_nSawPath, 4);
    EXPECT_EQ(second.m_nSawPath, 0);  // paths are read per element
}

// PNG_NAME is present beside Png_name and also alone, so reading it by mistake would show up as
// "other" in either record. The last two objects carry both path attributes, and the tag decides
// which one counts.
TEST_F(World3LoaderTest, StringsArePerElementAndOnlyItsOwnNamesAreRead) {
    World3Loader::parseText(
        level(R"(<O Tag="Platform" Png_name="plat" PNG_NAME="other"/><O PNG_NAME="other"/>)"
              R"(<O Tag="W3_MOVINGPLATFORM" MovingPlatformPath="Vertical" Path="Diagonal"/>)"
              R"(<O Tag="Saw" MovingPlatformPath="Vertical" Path="Diagonal"/>)"));
    ASSERT_EQ(records().size(), 4u);
    EXPECT_EQ(records()[0].m_strPngName, "plat");
    EXPECT_EQ(records()[1].m_strPngName, "");
    EXPECT_EQ(records()[1].m_strTag, "");
    EXPECT_EQ(records()[1].m_nObjectType, 0);
    EXPECT_EQ(records()[2].m_nMovingPlatformPath, 2);
    EXPECT_EQ(records()[2].m_nSawPath, 0);
    EXPECT_EQ(records()[3].m_nMovingPlatformPath, 0);
    EXPECT_EQ(records()[3].m_nSawPath, 3);
}

TEST_F(World3LoaderTest, ObjectTypesFromTags) {
    const std::vector<std::pair<std::string, int>> cases = {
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
    // The tag is added to the failure message, since the loop otherwise hides which case failed.
    for (const auto& [tag, type] : cases) {
        EXPECT_EQ(World3Loader::objectTypeFromTag(tag), type) << tag;
    }
}

TEST_F(World3LoaderTest, ParseReadsTheCurrentLevelAndAppends) {
    engine::FileUtils::getInstance().setResourceRoot(std::string(getenv("QUIBS_FIXTURES")) + "/levels");
    // Parse is given a world, not a level, so the level to read must be set here first.
    LevelLoader::m_nCurrLevel = 41;
    {
        // The inner block ends the loader's life before the final check, which expects the records
        // to be gone with it.
        World3Loader loader;
        loader.Parse(3);
        EXPECT_EQ(VEXO_WorldSelectionScene::m_nCurrentWorldId, 3);
        ASSERT_EQ(records().size(), 2u);
        EXPECT_EQ(records()[1].m_nObjectType, 32);
        EXPECT_EQ(records()[1].m_nSawPath, 1);
        // The saw's y is 700 in the file: 854 - 700 = 154, where the root's height would give 300.
        EXPECT_EQ(records()[1].m_nY, 154);  // 854, not the root's 1000
        // A second pass over the same file adds two more records, so index 3 is the saw again.
        loader.Parse(4);
        EXPECT_EQ(records().size(), 4u);
        EXPECT_EQ(records()[3].m_nDistance, 120);
    }
    EXPECT_TRUE(records().empty());
}

}  // namespace
