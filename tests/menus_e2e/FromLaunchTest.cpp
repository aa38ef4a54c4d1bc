// One replay from launch, played headless by the real program with a fresh data directory:
// splash -> main menu -> world selection -> World 1 -> level 1 -> loading -> the level's solution
// -> result (counted to the end, then stored) -> Next -> level 2's solution -> result (a tap
// finishes the count) -> Menu -> level grid. Afterwards the store file and the log tell what was
// stored.
//
// The solution replays are recorded from a direct start (`--level N`), where the loading screen
// runs from frame 0 and the level from frame 80; here they are shifted to where the level starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/Replay.h"
#include "host/services/KeyValueStore.h"
#include "host/services/LocalServices.h"
#include "support/ProgramRun.h"
#include "support/SolutionReplay.h"

namespace {

namespace fs = std::filesystem;
using testkit::countIn;

constexpr uint64_t kLoadingFrames = 80;  // the loading screen's bar, before the level's first frame

// The number after `prefix` in the first line holding it, or -1.
int numberAfter(const std::string& text, const std::string& prefix) {
    const size_t at = text.find(prefix);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + prefix.size());
}

class FromLaunch : public ::testing::Test {
  protected:
    void tap(uint64_t frame, float x, float y) {
        add(frame, host::InputType::Down, x, y);
        add(frame + 1, host::InputType::Up, x, y);
    }
    void add(uint64_t frame, host::InputType type, float x, float y) {
        host::ReplayEntry entry;
        entry.frame = frame;
        entry.event.type = type;
        entry.event.x = x;
        entry.event.y = y;
        entries.push_back(entry);
    }
    // The level's solution, its level frame kLoadingFrames played at `levelStart`.
    ::testing::AssertionResult solution(int level, uint64_t levelStart) {
        std::vector<host::ReplayEntry> lines;
        const ::testing::AssertionResult read = testkit::readSolutionReplay(level, lines);
        if (!read)
            return read;
        for (host::ReplayEntry line : lines) {
            if (line.frame < kLoadingFrames)
                return ::testing::AssertionFailure()
                       << testkit::solutionReplayPath(level) << " acts during the loading screen";
            line.frame = line.frame - kLoadingFrames + levelStart;
            entries.push_back(line);
        }
        return ::testing::AssertionSuccess();
    }

    testkit::ScratchDir work;
    std::vector<host::ReplayEntry> entries;
};

}  // namespace

TEST_F(FromLaunch, TwoLevelsFromTheSplashToTheGridAreStoredOnce) {
    tap(10, 240.0f, 400.0f);  // splash: anywhere
    tap(30, 240.0f, 361.0f);  // main menu: play
    tap(50, 240.0f, 420.0f);  // world selection: the centred World 1
    // Level grid: level 1. The touch ends on frame 71 and the loading screen runs from that frame
    // on, as from frame 0 in a direct start.
    tap(70, 90.0f, 700.0f);
    const uint64_t loading1 = 71;
    ASSERT_TRUE(solution(1, loading1 + kLoadingFrames));
    // Level 1 is won within 400 frames of its loading screen; the result screen opens 2 s after
    // the win and counts for 9 s. Next, well after the count: level 2 runs from that frame on.
    const uint64_t next = loading1 + 400 + 120 + 600;
    tap(next - 1, 360.0f, 130.0f);
    ASSERT_TRUE(solution(2, next));
    // Level 2 is won within 270 level frames; a tap in the middle of its count finishes it.
    tap(next + 650, 240.0f, 600.0f);
    tap(next + 800, 240.0f, 130.0f);  // Menu
    const uint64_t end = next + 860;

    std::sort(entries.begin(), entries.end(),
              [](const host::ReplayEntry& a, const host::ReplayEntry& b) { return a.frame < b.frame; });
    std::ofstream(work / "run.replay") << [&] {
        std::string text;
        for (const host::ReplayEntry& e : entries)
            text += host::formatReplayEntry(e) + "\n";
        return text;
    }();

    testkit::HeadlessRun run;
    run.folder = work.path();
    run.arguments = {"--replay", work.file("run.replay"), "--frames", std::to_string(end)};
    const testkit::ProgramResult result = run.run();
    ASSERT_EQ(result.exitStatus, 0) << result.command << "\n" << result.output;
    const std::string& text = result.log;
    const fs::path data = run.dataDir();

    // The path, in order.
    size_t at = 0;
    for (const char* step :
         {"logScreenName(\"Main Menu Screen\")", "logScreenName(\"World Selection Screen\")",
          "logScreenName(\"Level Selection Screen\")", "Level 1 started", "Level 1 won: 3 stars",
          "logScreenName(\"Result Screen\")", "Level 2 started", "Level 2 won: 3 stars",
          "logScreenName(\"Result Screen\")", "Final Score", "logScreenName(\"Level Selection Screen\")"}) {
        const size_t found = text.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step;
        at = found + 1;
    }
    EXPECT_EQ(countIn(text, "Level 1 lost") + countIn(text, "Level 2 lost"), 0);
    // Only the tapped count logs its final numbers; each result is stored once.
    EXPECT_EQ(countIn(text, "Final Score"), 1);
    EXPECT_EQ(countIn(text, "All data flushed"), 2);

    const int timeLeft1 = numberAfter(text, "Level 1 won: 3 stars, ");
    const int timeLeft2 = numberAfter(text, "Level 2 won: 3 stars, ");
    ASSERT_GT(timeLeft1, 0);
    ASSERT_GT(timeLeft2, 0);
    const int score1 = 3000 + 10 * timeLeft1, coins1 = 150 + timeLeft1 / 10;
    const int score2 = 3000 + 10 * timeLeft2, coins2 = 150 + timeLeft2 / 10;
    EXPECT_EQ(numberAfter(text, "Final Score "), score2);
    EXPECT_EQ(numberAfter(text, "Final Coins "), coins2);

    host::KeyValueStore store((data / host::LocalServices::kStoreFileName).string());
    const std::string stars = store.getString("str", "");
    ASSERT_EQ(stars.size(), 100u);
    EXPECT_EQ(stars.substr(0, 5), "53385");  // levels 1 and 2 with three stars, level 3 open, 4 locked
    EXPECT_EQ(store.getInteger("l_1", -1), score1);
    EXPECT_EQ(store.getInteger("l_2", -1), score2);
    EXPECT_EQ(store.getInteger("l_3", -1), 0);
    EXPECT_EQ(store.getInteger("score", -1), score1 + score2);
    EXPECT_EQ(store.getInteger("coins", -1), 100 + coins1 + coins2);
}
