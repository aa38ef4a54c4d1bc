// Each World 1 level is won with three stars by its solution replay, played by the real program
// from a direct start of the level, and goes on to the result screen with every asset found.
#include "support/SolutionReplay.h"

namespace {

class SolutionReplay : public testkit::SolutionReplayTest {};

TEST_P(SolutionReplay, WinsWithThreeStars) {
    const testkit::ProgramResult result = play();
    expectThreeStarWin(result);
    expectResultScreenWithEveryAssetFound(result);
}

using testkit::Solution;

// Frames: the win comes some 60-90 frames before the end of each run.
INSTANTIATE_TEST_SUITE_P(World1, SolutionReplay,
                         ::testing::Values(Solution{1, 400}, Solution{2, 350}, Solution{3, 470},
                                           Solution{4, 390}, Solution{5, 350}, Solution{6, 390},
                                           Solution{7, 370}, Solution{8, 440}, Solution{9, 370},
                                           Solution{10, 350}, Solution{11, 550}, Solution{12, 460},
                                           Solution{13, 410}, Solution{14, 430}, Solution{15, 420},
                                           Solution{16, 400}, Solution{17, 470}, Solution{18, 760},
                                           Solution{19, 480}, Solution{20, 650}),
                         testkit::solutionName);

}  // namespace
