// What only the World 1-2 reader does; the rules both readers share are in LevelReaderTest.cpp.
#include "Game/LevelLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"

namespace {

// Exercises LevelLoader's name and number conversions, its parsing of text and its logging when a
// file is loaded. Parsed objects collect in the static list moduleData, which outlives a test, so
// TearDown empties it for the next one.
class LevelLoaderTest : public ::testing::Test {
  protected:
    void TearDown() override { LevelLoader::moduleData.clear(); }
};

TEST_F(LevelLoaderTest, FacingAndBodyTypeConversions) {
    // Names are case-sensitive: "Down" is as unknown as "up" and gives -1.
    const std::vector<std::pair<std::string, int>> facings = {
        {"down", 0}, {"left", 1}, {"right", 2}, {"static", 3}, {"Down", -1}, {"", -1}, {"up", -1}};
    for (const auto& [name, value] : facings) {
        EXPECT_EQ(LevelLoader::facingFromName(name), value) << name;
    }
    // File types 1 and 2 swap their values, and the other numbers tried, -1 included, fall back to
    // 0.
    const std::vector<std::pair<int, int>> bodyTypes = {{0, 0}, {1, 2}, {2, 1}, {3, 0}, {-1, 0}};
    for (const auto& [type, value] : bodyTypes) {
        EXPECT_EQ(LevelLoader::bodyTypeFromFileType(type), value) << type;
    }
}

TEST_F(LevelLoaderTest, ANumberThatIsNoNumberResetsToTheDefault) {
    LevelLoader::loadFromText(
        R"(<Map height="854"><Level><O Tag="Saw" Angle="12" Facing="left"/><O Tag="Saw" Angle="abc" Facing="up"/></Level></Map>)");
    ASSERT_EQ(LevelLoader::moduleData.size(), 2u);
    // The object before it has Angle 12, so 0 shows that unreadable text does not keep the
    // previous value.
    EXPECT_EQ(LevelLoader::moduleData[1].m_nAngle, 0);
    EXPECT_EQ(LevelLoader::moduleData[1].m_nFacing, -1);
}

TEST_F(LevelLoaderTest, LogsThePathAndTheTextOfEveryFileItReads) {
    engine::FileUtils::getInstance().setResourceRoot(std::string(getenv("QUIBS_FIXTURES")) + "/levels");
    LevelLoader::m_nCurrLevel = 7;
    testkit::LogCapture log;
    LevelLoader loader;
    // Loading twice with one loader shows that the lines are written on each read, not only on the
    // first.
    loader.Load(1);
    loader.Load(1);
    EXPECT_EQ(log.count("Xml Path: "), 2);
    EXPECT_EQ(log.count("Common/Levels/Level_7.xml "), 2);
    EXPECT_EQ(log.count("Buffer <?xml"), 2);
}

}  // namespace
