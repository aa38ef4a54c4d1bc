// Each World 2 level is won with three stars by its solution replay, played by the real program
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

// Frames: the win comes some 60-120 frames before the end of each run.
INSTANTIATE_TEST_SUITE_P(World2, SolutionReplay,
                         ::testing::Values(Solution{21, 900}, Solution{22, 700}, Solution{23, 1700},
                                           Solution{24, 700}, Solution{25, 700}, Solution{26, 1400},
                                           Solution{27, 900}, Solution{28, 560}, Solution{29, 650},
                                           Solution{30, 480}, Solution{31, 580}, Solution{32, 520},
                                           Solution{33, 580}, Solution{34, 800}, Solution{35, 860}),
                         testkit::solutionName);

}  // namespace
