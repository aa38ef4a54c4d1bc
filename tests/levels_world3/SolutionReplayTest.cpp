// Every World 3 level is won with three stars by its solution replay, played by the real program
// from a direct start of the level, and no level is won or gives a star without input.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "levels_world3/LevelRuns.h"

using namespace levelruns;

namespace {

struct Solution {
    int level;
    int frames;  // enough for the win, the 80-frame loading screen included
};

void PrintTo(const Solution& s, std::ostream* out) {
    *out << "Level_" << s.level << " in " << s.frames << " frames";
}

// Frames: the win comes some 60-90 frames before the end of each run.
const Solution kSolutions[] = {
    {41, 400},
};

class SolutionReplay : public ::testing::TestWithParam<Solution> {};
class WithoutInput : public ::testing::TestWithParam<Solution> {};

}  // namespace

TEST_P(SolutionReplay, WinsWithThreeStars) {
    const Solution& s = GetParam();
    const std::string level = "Level " + std::to_string(s.level);
    const fs::path replay = replayFile("Level_" + std::to_string(s.level) + ".replay");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const LevelRun run = play(s.level, replay, s.frames, "solution");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.logged(level + " started"));
    EXPECT_FALSE(run.logged(level + " lost")) << "the replay lost an attempt";
    const size_t won = run.log.find(level + " won: ");
    ASSERT_NE(won, std::string::npos) << "no win within " << s.frames << " frames";
    EXPECT_EQ(run.log.compare(won, level.size() + 13, level + " won: 3 stars"), 0)
        << run.log.substr(won, run.log.find('\n', won) - won);
}

// Twenty seconds of the level left alone: every saw and pad has gone round its path several times.
TEST_P(WithoutInput, NeitherWinsNorGivesAStar) {
    const Solution& s = GetParam();
    const std::string level = "Level " + std::to_string(s.level);
    const LevelRun run = play(s.level, fs::path(), 80 + 20 * 60, "quiet");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.logged(level + " started"));
    EXPECT_FALSE(run.logged(level + " won")) << run.log;
    EXPECT_FALSE(run.logged("star taken")) << run.log;
    EXPECT_FALSE(run.logged(level + " lost")) << run.log;
}

// A World 3 level file that exists is proven by a solution replay.
TEST(World3Levels, EveryShippedLevelHasASolution) {
    std::set<int> solved;
    for (const Solution& s : kSolutions)
        solved.insert(s.level);
    for (int level = 41; level <= 60; ++level) {
        if (fs::exists(levelFile(level))) {
            EXPECT_EQ(solved.count(level), 1u) << "Level_" << level << ".xml has no solution replay";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(World3, SolutionReplay, ::testing::ValuesIn(kSolutions),
                         [](const ::testing::TestParamInfo<Solution>& param_info) {
                             return "Level_" + std::to_string(param_info.param.level);
                         });
INSTANTIATE_TEST_SUITE_P(World3, WithoutInput, ::testing::ValuesIn(kSolutions),
                         [](const ::testing::TestParamInfo<Solution>& param_info) {
                             return "Level_" + std::to_string(param_info.param.level);
                         });
