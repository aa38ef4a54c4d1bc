// Every tilt level is won by its solution replay (tests/replays/tilt/Level_N.replay, tilt readings
// only), played by the real program from a direct start of the level, with all three stars taken
// on the way and the result screen 5 s after the win; no level is won without input; the losing
// replays end on a saw and an ice fall with the eye waiting for the replay button.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/MissingAssets.h"
#include "support/ProgramRun.h"
#include "support/RecordedStateHashes.h"

namespace {

constexpr int kFirstTiltLevel = 81;
constexpr int kLastTiltLevel = 90;

std::filesystem::path tiltReplay(const std::string& name) {
    return std::filesystem::path(testkit::env("QUIBS_SOURCE_DIR")) / "tests/replays/tilt" / name;
}

// A run with a replay ends with the state hash recorded for it.
testkit::ProgramResult playLevel(const testkit::ScratchDir& work, int level, const std::string& replay,
                                 int frames) {
    testkit::HeadlessRun run;
    run.folder = work.path();
    run.arguments = {"--level", std::to_string(level), "--frames", std::to_string(frames)};
    if (!replay.empty()) {
        run.arguments.push_back("--replay");
        run.arguments.push_back(tiltReplay(replay).string());
        run.printStateHash = true;
    }
    testkit::ProgramResult result = run.run();
    if (!replay.empty()) {
        EXPECT_TRUE(testkit::matchesRecordedStateHash(tiltReplay(replay), level, frames, result.stateHash()));
    }
    return result;
}

class TiltSolution : public ::testing::TestWithParam<int> {};

TEST_P(TiltSolution, WinsWithEveryStarAndOpensTheResultScreen) {
    const int levelNumber = GetParam();
    const std::string replay = "Level_" + std::to_string(levelNumber) + ".replay";
    ASSERT_TRUE(std::filesystem::exists(tiltReplay(replay))) << tiltReplay(replay);
    testkit::ScratchDir work;
    // The slowest solution wins near frame 700; the result screen follows 300 frames later.
    const testkit::ProgramResult result = playLevel(work, levelNumber, replay, 1100);
    const std::string level = "Level " + std::to_string(levelNumber);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(testkit::countIn(result.log, level + " started"), 1);
    EXPECT_EQ(testkit::countIn(result.log, level + ": star taken"), 3) << result.log;
    EXPECT_EQ(testkit::countIn(result.log, level + " won"), 1) << result.log;
    EXPECT_EQ(testkit::countIn(result.log, "Eye lost"), 0);
    EXPECT_NE(result.log.find("Result Screen"), std::string::npos) << result.log;
    testkit::expectEveryAssetFound(level, result.log);  // the tilt levels' asset check
}

TEST_P(TiltSolution, NothingHappensWithoutInput) {
    const int levelNumber = GetParam();
    testkit::ScratchDir work;
    const testkit::ProgramResult result = playLevel(work, levelNumber, "", 10 * 60);
    const std::string level = "Level " + std::to_string(levelNumber);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(result.log.find(level + " won"), std::string::npos);
    EXPECT_EQ(result.log.find("star taken"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Tilt, TiltSolution, ::testing::Range(kFirstTiltLevel, kLastTiltLevel + 1),
                         [](const ::testing::TestParamInfo<int>& param_info) {
                             return "Level_" + std::to_string(param_info.param);
                         });

struct LosingReplay {
    int level;
    const char* replay;
    const char* cause;
};

void PrintTo(const LosingReplay& c, std::ostream* out) {
    *out << c.replay;
}

class TiltLoss : public ::testing::TestWithParam<LosingReplay> {};

// The eye is cut, the level waits: no restart of its own, no win, no result screen.
TEST_P(TiltLoss, CutsTheEyeAndWaitsForTheReplayButton) {
    const LosingReplay& c = GetParam();
    testkit::ScratchDir work;
    const testkit::ProgramResult result = playLevel(work, c.level, c.replay, 700);
    const std::string level = "Level " + std::to_string(c.level);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(testkit::countIn(result.log, std::string("Eye lost: ") + c.cause), 1) << result.log;
    EXPECT_EQ(testkit::countIn(result.log, level + " lost"), 1);
    EXPECT_EQ(testkit::countIn(result.log, level + " started"), 1);
    EXPECT_EQ(result.log.find(level + " won"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Tilt, TiltLoss,
                         ::testing::Values(LosingReplay{86, "Level_86_saw.replay", "saw"},
                                           LosingReplay{88, "Level_88_icefall.replay", "ice fall"}),
                         [](const ::testing::TestParamInfo<LosingReplay>& param_info) {
                             const std::string name = param_info.param.replay;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace

namespace {

// A tilt level without its file is never built as an empty level.
TEST(TiltDirectStart, ALevelWithoutItsFileOpensTheWorldSelection) {
    testkit::ScratchDir work;
    testkit::HeadlessRun run;
    run.folder = work.path();
    run.arguments = {"--level", "95", "--frames", "30"};
    const testkit::ProgramResult result = run.run();
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(testkit::countIn(result.log, "Level 95 has no file: the world selection instead"), 1)
        << result.log;
    EXPECT_EQ(result.log.find("Level 95 started"), std::string::npos);
}

}  // namespace
