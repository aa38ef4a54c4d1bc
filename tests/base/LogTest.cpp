// The engine's log: printf-style lines, the sink, and the file the host asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace {

// The kit's capture is the log's sink at work.
class LogTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::setLogFile(""); }
    testkit::LogCapture capture;
    const std::vector<std::string>& lines = capture.lines();
};

TEST_F(LogTest, FormatsLikePrintfOneLinePerCall) {
    engine::log("Xml Path: %s ", "Common/Levels/Level_1.xml");
    engine::log("%d stars, %.1f s", 3, 12.5);
    engine::log("%s", std::string(5000, 'x').c_str());  // longer than any fixed buffer
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Xml Path: Common/Levels/Level_1.xml ");
    EXPECT_EQ(lines[1], "3 stars, 12.5 s");
    EXPECT_EQ(lines[2], std::string(5000, 'x'));
}

TEST_F(LogTest, TheFileGetsEveryLineFromWhenItIsSetUntilItIsCleared) {
    const testkit::ScratchDir scratch;
    const std::filesystem::path file = scratch / "quibs.log";
    engine::log("before");
    ASSERT_TRUE(engine::setLogFile(file.string()));
    engine::log("one %d", 1);
    engine::log("two");
    ASSERT_TRUE(engine::setLogFile(""));
    engine::log("after");

    EXPECT_EQ(testkit::readFile(file), "one 1\ntwo\n");
    EXPECT_EQ(lines.size(), 4u);  // the sink saw them all
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsRefused) {
    EXPECT_FALSE(engine::setLogFile("/no/such/folder/quibs.log"));
    engine::log("still logged");
    EXPECT_EQ(lines, std::vector<std::string>{"still logged"});
}

}  // namespace
