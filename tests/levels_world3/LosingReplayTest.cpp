// Replays that lose on purpose on shipped World 3 levels: the eye falls out or is cut by a saw,
// Rudo cries, and 3.8 s later the level starts afresh.
#include <gtest/gtest.h>

#include <ostream>

#include "support/ProgramRun.h"
#include "support/RecordedStateHashes.h"

namespace {

struct LosingReplay {
    int level;
    const char* replay;  // in tests/replays/world3
    const char* cause;
    int frames = 700;  // the loss, 3.8 s of crying, the 0.5 s fade, and a while of the fresh attempt
};

void PrintTo(const LosingReplay& c, std::ostream* out) {
    *out << c.replay;
}

class LosingReplays : public ::testing::TestWithParam<LosingReplay> {};

TEST_P(LosingReplays, LoseAndRestartTheLevel) {
    const LosingReplay& c = GetParam();
    const std::string level = "Level " + std::to_string(c.level);
    const std::filesystem::path replay =
        std::filesystem::path(testkit::env("QUIBS_SOURCE_DIR")) / "tests/replays/world3" / c.replay;
    ASSERT_TRUE(std::filesystem::exists(replay)) << replay;
    testkit::ScratchDir work;
    testkit::HeadlessRun run;
    run.folder = work.path();
    run.printStateHash = true;
    run.arguments = {"--level",  std::to_string(c.level), "--replay", replay.string(),
                     "--frames", std::to_string(c.frames)};
    const testkit::ProgramResult result = run.run();
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_TRUE(testkit::matchesRecordedStateHash(replay, c.level, c.frames, result.stateHash()));
    EXPECT_EQ(testkit::countIn(result.log, std::string("Eye lost: ") + c.cause), 1);
    EXPECT_EQ(testkit::countIn(result.log, level + " lost"), 1);
    EXPECT_EQ(testkit::countIn(result.log, level + " started"), 2) << "no restart";
    EXPECT_EQ(result.log.find(level + " won"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(World3, LosingReplays,
                         ::testing::Values(LosingReplay{41, "Level_41_falls.replay", "fell out"},
                                           LosingReplay{44, "Level_44_saw.replay", "saw"},
                                           LosingReplay{46, "Level_46_saw.replay", "saw"},
                                           LosingReplay{51, "Level_51_saw.replay", "saw", 880},
                                           LosingReplay{57, "Level_57_saw.replay", "saw"}),
                         [](const ::testing::TestParamInfo<LosingReplay>& param_info) {
                             const std::string name = param_info.param.replay;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
