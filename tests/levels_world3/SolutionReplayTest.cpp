// Every World 3 level is won with three stars by its solution replay, played by the real program
// from a direct start of the level, and goes on to the result screen with every asset found; no
// level is won or gives a star without input; and every World 3 level file that exists has its
// solution.
#include <set>

#include "support/SolutionReplay.h"

namespace {

using testkit::Solution;

// Frames: the win comes some 60-90 frames before the end of each run.
const Solution kSolutions[] = {
    {41, 400}, {42, 450},  {43, 690}, {44, 420}, {45, 690}, {46, 580}, {47, 670}, {48, 665},
    {49, 750}, {50, 1020}, {51, 730}, {55, 550}, {56, 670}, {57, 615}, {58, 810},
};

class SolutionReplay : public testkit::SolutionReplayTest {};
class WithoutInput : public testkit::SolutionReplayTest {};

TEST_P(SolutionReplay, WinsWithThreeStars) {
    const testkit::ProgramResult result = play();
    expectThreeStarWin(result);
    expectResultScreenWithEveryAssetFound(result);
}

// Twenty seconds of the level left alone: every saw and pad has gone round its path several times.
TEST_P(WithoutInput, NeitherWinsNorGivesAStar) {
    const std::string level = "Level " + std::to_string(GetParam().level);
    testkit::ScratchDir work;
    testkit::HeadlessRun run;
    run.folder = work.path();
    run.arguments = {"--level", std::to_string(GetParam().level), "--frames", std::to_string(80 + 20 * 60)};
    const testkit::ProgramResult result = run.run();
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_NE(result.log.find(level + " started"), std::string::npos);
    EXPECT_EQ(result.log.find(level + " won"), std::string::npos);
    EXPECT_EQ(result.log.find("star taken"), std::string::npos);
    EXPECT_EQ(result.log.find(level + " lost"), std::string::npos);
}

TEST(World3Levels, EveryShippedLevelHasASolution) {
    std::set<int> solved;
    for (const Solution& s : kSolutions)
        solved.insert(s.level);
    for (int level = 41; level <= 60; ++level) {
        const std::filesystem::path file = std::filesystem::path(testkit::env("QUIBS_ASSETS")) /
                                           "Common/Levels" / ("Level_" + std::to_string(level) + ".xml");
        if (std::filesystem::exists(file)) {
            EXPECT_EQ(solved.count(level), 1u) << file << " has no solution replay";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(World3, SolutionReplay, ::testing::ValuesIn(kSolutions), testkit::solutionName);
INSTANTIATE_TEST_SUITE_P(World3, WithoutInput, ::testing::ValuesIn(kSolutions), testkit::solutionName);

}  // namespace
