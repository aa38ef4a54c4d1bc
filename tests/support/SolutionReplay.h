#pragma once
// The levels' solution replays (tests/replays/worldW/Level_N.replay, the liquid world's in
// tests/replays/liquid/) and a fixture that plays one
// with the real program from a direct start of its level (`quibs --level N`). A level whose
// replay is missing fails; it is never skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/Replay.h"
#include "support/MissingAssets.h"
#include "support/ProgramRun.h"
#include "support/RecordedStateHashes.h"

namespace testkit {

constexpr int kLevelsPerWorld = 20;

constexpr int kLiquidWorld = 4;

inline std::filesystem::path solutionReplayPath(int level) {
    const int world = (level - 1) / kLevelsPerWorld + 1;
    const std::string folder = world == kLiquidWorld ? "liquid" : "world" + std::to_string(world);
    return std::filesystem::path(env("QUIBS_SOURCE_DIR")) / "tests/replays" / folder /
           ("Level_" + std::to_string(level) + ".replay");
}

// The entries of the level's solution replay; a failure when the file is missing or broken.
inline ::testing::AssertionResult readSolutionReplay(int level, std::vector<host::ReplayEntry>& entries) {
    const std::filesystem::path path = solutionReplayPath(level);
    if (!std::filesystem::exists(path))
        return ::testing::AssertionFailure() << "no solution replay " << path;
    std::string error;
    if (!host::parseReplay(readFile(path), entries, error))
        return ::testing::AssertionFailure() << path << ": " << error;
    return ::testing::AssertionSuccess();
}

struct Solution {
    int level;
    int frames;  // enough for the win, the 80-frame loading screen included
};

// Played after a solution's frames: the 2 s of celebration after the win and the result screen.
constexpr int kResultScreenFrames = 100;

inline void PrintTo(const Solution& s, std::ostream* out) {
    *out << "Level_" << s.level << " in " << s.frames << " frames";
}

inline std::string solutionName(const ::testing::TestParamInfo<Solution>& info) {
    return "Level_" + std::to_string(info.param.level);
}

class SolutionReplayTest : public ::testing::TestWithParam<Solution> {
  protected:
    // Plays the solution headless with a fresh data folder, on into the result screen; answers the
    // run, whose state hash must be the one recorded for the replay.
    ProgramResult play() const {
        const Solution& s = GetParam();
        EXPECT_TRUE(std::filesystem::exists(solutionReplayPath(s.level)))
            << "no solution replay " << solutionReplayPath(s.level);
        HeadlessRun run;
        run.folder = m_work.path();
        run.printStateHash = true;
        run.arguments = {"--level",  std::to_string(s.level),
                         "--replay", solutionReplayPath(s.level).string(),
                         "--frames", std::to_string(s.frames + kResultScreenFrames)};
        ProgramResult result = run.run();
        EXPECT_TRUE(matchesRecordedStateHash(solutionReplayPath(s.level), s.level,
                                             s.frames + kResultScreenFrames, result.stateHash()));
        return result;
    }

    // The run started the level, lost no attempt and won it with three stars.
    void expectThreeStarWin(const ProgramResult& result) const {
        const Solution& s = GetParam();
        const std::string level = "Level " + std::to_string(s.level);
        EXPECT_EQ(result.exitStatus, 0) << result.command << "\n" << result.output;
        EXPECT_NE(result.log.find(level + " started"), std::string::npos);
        EXPECT_EQ(result.log.find(level + " lost"), std::string::npos) << "the replay lost an attempt";
        const size_t won = result.log.find(level + " won: ");
        ASSERT_NE(won, std::string::npos) << "no win within " << s.frames << " frames";
        EXPECT_EQ(result.log.compare(won, level.size() + 13, level + " won: 3 stars"), 0)
            << result.log.substr(won, result.log.find('\n', won) - won);
    }

    // After the win the result screen came, and nothing the level or that screen asked for was
    // missing (this run is the check of the level's assets: ShippedContent leaves it out).
    void expectResultScreenWithEveryAssetFound(const ProgramResult& result) const {
        const std::string level = "Level " + std::to_string(GetParam().level);
        const size_t won = result.log.find(level + " won: ");
        EXPECT_NE(result.log.find("logScreenName(\"Result Screen\")", won == std::string::npos ? 0 : won),
                  std::string::npos)
            << "no result screen after the win";
        expectEveryAssetFound(level, result.log);
    }

  private:
    ScratchDir m_work;
};

}  // namespace testkit
