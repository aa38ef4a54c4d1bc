// Every liquid-world level is won by its solution replay (tests/replays/liquid/), played by the
// real program from a direct start of the level, with every star of the level taken and every
// asset found (ShippedContent leaves these levels to this run); a losing replay drops the eye
// into lava; no level is won or gives a star without input; and every liquid-world level file
// that exists has its solution.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

#include "support/MissingAssets.h"
#include "support/ProgramRun.h"
#include "support/RecordedStateHashes.h"
#include "support/SolutionReplay.h"

namespace {

struct Solution {
    int level;
    int frames;  // enough for the win, the loading screen included
};

void PrintTo(const Solution& s, std::ostream* out) {
    *out << "Level_" << s.level << " in " << s.frames << " frames";
}

std::string solutionName(const ::testing::TestParamInfo<Solution>& info) {
    return "Level_" + std::to_string(info.param.level);
}

std::filesystem::path replayFile(const std::string& name) {
    return std::filesystem::path(testkit::env("QUIBS_SOURCE_DIR")) / "tests/replays/liquid" / name;
}

// A run with a replay ends with the state hash recorded for it.
testkit::ProgramResult play(int level, int frames, const std::string& replay) {
    testkit::ScratchDir work;
    testkit::HeadlessRun run;
    run.folder = work.path();
    run.arguments = {"--level", std::to_string(level), "--frames", std::to_string(frames)};
    if (!replay.empty()) {
        run.arguments.insert(run.arguments.end(), {"--replay", replayFile(replay).string()});
        run.printStateHash = true;
    }
    testkit::ProgramResult result = run.run();
    if (!replay.empty()) {
        EXPECT_TRUE(testkit::matchesRecordedStateHash(replayFile(replay), level, frames, result.stateHash()));
    }
    return result;
}

std::filesystem::path levelFile(int level) {
    return std::filesystem::path(testkit::env("QUIBS_ASSETS")) / "Common/Levels" /
           ("Level_" + std::to_string(level) + ".xml");
}

// Every star of the level, taken on the way.
int starsIn(int level) {
    std::ifstream in(levelFile(level));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return testkit::countIn(text, "Tag=\"Star\"");
}

const Solution kSolutions[] = {
    {61, 260}, {62, 400}, {63, 400}, {64, 420}, {65, 500},
    {66, 600}, {67, 460}, {68, 310}, {69, 340}, {70, 480},
};

class SolutionReplay : public ::testing::TestWithParam<Solution> {};
class WithoutInput : public ::testing::TestWithParam<Solution> {};

TEST_P(SolutionReplay, ReachesTheCreature) {
    const Solution& s = GetParam();
    const std::string name = "Level_" + std::to_string(s.level) + ".replay";
    ASSERT_EQ(replayFile(name), testkit::solutionReplayPath(s.level));
    ASSERT_TRUE(std::filesystem::exists(replayFile(name))) << replayFile(name);
    const testkit::ProgramResult result = play(s.level, s.frames, name);
    const std::string level = "Level " + std::to_string(s.level);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_NE(result.log.find(level + " started"), std::string::npos);
    EXPECT_EQ(result.log.find("The eye is lost"), std::string::npos) << result.log;
    EXPECT_NE(result.log.find(level + " won: the eye reached the creature"), std::string::npos)
        << "no win within " << s.frames << " frames";
    EXPECT_EQ(testkit::countIn(result.log, level + ": star taken"), starsIn(s.level));
    // This run is the check of the level's assets: ShippedContent leaves the level out.
    testkit::expectEveryAssetFound(level, result.log);
}

// Twelve seconds of the level left alone.
TEST_P(WithoutInput, IsNotWon) {
    const testkit::ProgramResult result = play(GetParam().level, 80 + 12 * 60, "");
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(result.log.find("won"), std::string::npos);
    EXPECT_EQ(result.log.find("star taken"), std::string::npos);
}

TEST(LiquidLevels, LavaDestroysTheEyeAndTheLevelRunsOn) {
    const testkit::ProgramResult result = play(62, 400, "Level_62_lava.replay");
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(testkit::countIn(result.log, "The eye is lost: lava"), 1);
    EXPECT_EQ(testkit::countIn(result.log, "Level 62 started"), 1);
    EXPECT_EQ(result.log.find("won"), std::string::npos);
}

TEST(LiquidLevels, EveryShippedLevelHasASolution) {
    std::set<int> solved;
    for (const Solution& s : kSolutions)
        solved.insert(s.level);
    for (int level = 61; level <= 80; ++level) {
        const std::filesystem::path file = levelFile(level);
        if (std::filesystem::exists(file)) {
            EXPECT_EQ(solved.count(level), 1u) << file << " has no solution replay";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Liquid, SolutionReplay, ::testing::ValuesIn(kSolutions), solutionName);
INSTANTIATE_TEST_SUITE_P(Liquid, WithoutInput, ::testing::ValuesIn(kSolutions), solutionName);

}  // namespace
