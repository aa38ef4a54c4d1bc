// Replays that lose on purpose on shipped World 3 levels: the eye falls out or is cut by a saw,
// Rudo cries, and 3.8 s later the level starts afresh.
#include <gtest/gtest.h>

#include <ostream>

#include "levels_world3/LevelRuns.h"

using namespace levelruns;

namespace {

struct LosingReplay {
    int level;
    const char* replay;
    const char* cause;
};

void PrintTo(const LosingReplay& c, std::ostream* out) {
    *out << c.replay;
}

class LosingReplays : public ::testing::TestWithParam<LosingReplay> {};

}  // namespace

TEST_P(LosingReplays, LoseAndRestartTheLevel) {
    const LosingReplay& c = GetParam();
    const std::string level = "Level " + std::to_string(c.level);
    const fs::path replay = replayFile(c.replay);
    ASSERT_TRUE(fs::exists(replay)) << replay;
    // The loss, 3.8 s of crying, the 0.5 s fade, and a while of the fresh attempt.
    const LevelRun run = play(c.level, replay, 700, "losing");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.logged(std::string("Eye lost: ") + c.cause)) << run.log;
    EXPECT_EQ(run.count(level + " lost"), 1) << run.log;
    EXPECT_EQ(run.count(level + " started"), 2) << "no restart: " << run.log;
    EXPECT_FALSE(run.logged(level + " won"));
}

INSTANTIATE_TEST_SUITE_P(World3, LosingReplays,
                         ::testing::Values(LosingReplay{41, "Level_41_falls.replay", "fell out"}),
                         [](const ::testing::TestParamInfo<LosingReplay>& param_info) {
                             std::string name = param_info.param.replay;
                             return name.substr(0, name.find('.'));
                         });
