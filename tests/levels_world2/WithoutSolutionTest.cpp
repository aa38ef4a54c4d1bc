// No World 2 level gives anything away: played without input it is neither won nor does it give a
// star, and the replays that lose on purpose (grass, falling out) lose and restart the level.
#include <filesystem>

#include "support/ProgramRun.h"
#include "support/RecordedStateHashes.h"
#include "support/SolutionReplay.h"

namespace {

namespace fs = std::filesystem;

testkit::ProgramResult playLevel(int level, const std::vector<std::string>& more,
                                 bool printStateHash = false) {
    testkit::ScratchDir work;
    testkit::HeadlessRun run;
    run.folder = work.path();
    run.printStateHash = printStateHash;
    run.arguments = {"--level", std::to_string(level)};
    run.arguments.insert(run.arguments.end(), more.begin(), more.end());
    return run.run();
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

class WithoutInput : public ::testing::TestWithParam<int> {};

// Twenty seconds of the level with no touch at all.
TEST_P(WithoutInput, TheLevelIsNotWonAndGivesNoStar) {
    const int level = GetParam();
    ASSERT_TRUE(fs::exists(fs::path(testkit::env("QUIBS_ASSETS")) / "Common/Levels" /
                           ("Level_" + std::to_string(level) + ".xml")));
    const testkit::ProgramResult result = playLevel(level, {"--frames", "1280"});
    const std::string name = "Level " + std::to_string(level);
    EXPECT_EQ(result.exitStatus, 0) << result.command;
    EXPECT_NE(result.log.find(name + " started"), std::string::npos);
    EXPECT_EQ(result.log.find(name + " won"), std::string::npos) << name << " is won without input";
    EXPECT_EQ(result.log.find("Star taken"), std::string::npos) << name << " gives a star without input";
}

// Every World 2 level there is.
INSTANTIATE_TEST_SUITE_P(World2, WithoutInput, ::testing::Range(21, 36),
                         [](const ::testing::TestParamInfo<int>& param_info) {
                             return "Level_" + std::to_string(param_info.param);
                         });

struct Losing {
    int level;
    const char* replay;
    const char* cause;
};

void PrintTo(const Losing& c, std::ostream* out) {
    *out << c.replay;
}

class LosingReplay : public ::testing::TestWithParam<Losing> {};

TEST_P(LosingReplay, LosesAndRestartsTheLevel) {
    const Losing& c = GetParam();
    const fs::path replay =
        fs::path(testkit::env("QUIBS_SOURCE_DIR")) / "tests/replays/world2/losing" / c.replay;
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const testkit::ProgramResult result =
        playLevel(c.level, {"--replay", replay.string(), "--frames", "1100"}, true);
    EXPECT_TRUE(testkit::matchesRecordedStateHash(replay, c.level, 1100, result.stateHash()));
    const std::string name = "Level " + std::to_string(c.level);
    EXPECT_EQ(result.exitStatus, 0) << result.command;
    EXPECT_NE(result.log.find(c.cause), std::string::npos) << result.log;
    EXPECT_EQ(count(result.log, name + " lost"), 1);
    EXPECT_EQ(result.log.find(name + " won"), std::string::npos);
    // The loss fades into a fresh copy of the same level.
    EXPECT_EQ(count(result.log, name + " started"), 2);
}

INSTANTIATE_TEST_SUITE_P(World2, LosingReplay,
                         ::testing::Values(Losing{21, "Level_21_grass.replay", "Eye lost: grass"},
                                           Losing{21, "Level_21_fall.replay", "Eye lost: fell out"}),
                         [](const ::testing::TestParamInfo<Losing>& param_info) {
                             std::string name = param_info.param.replay;
                             return name.substr(0, name.find('.'));
                         });

// A level that ships is proven: it has a solution replay and is in the no-input range above.
TEST(World2Levels, EveryShippedLevelHasItsSolutionAndIsPlayedWithoutInput) {
    for (int level = 21; level <= 40; ++level) {
        if (!fs::exists(fs::path(testkit::env("QUIBS_ASSETS")) / "Common/Levels" /
                        ("Level_" + std::to_string(level) + ".xml")))
            continue;
        EXPECT_TRUE(fs::exists(testkit::solutionReplayPath(level))) << level;
        EXPECT_LT(level, 36) << "level " << level << " is not played without input";
    }
}
