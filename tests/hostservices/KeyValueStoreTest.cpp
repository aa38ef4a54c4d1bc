/*
 * Tests a store of integers, floats and strings that lives in memory and is saved to a single
 * file. Constructing it loads the file, setters only mark it dirty, and a flush writes, so opening
 * a second store on the same path shows what really reached the disk. A file that does not check
 * out is moved to a name ending in .corrupt, and the store begins empty. The fixture supplies a
 * new folder and a log capture, because what is logged, and how often, is part of what is checked.
 */
#include "host/services/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/base/Log.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace {

class Store : public ::testing::Test {
  protected:
    static std::string read(const std::string& file) { return testkit::readFile(file); }
    void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    testkit::ScratchDir directory;
    // Built from `directory`, which must therefore stay declared above it.
    std::string path = directory.file("quibs-store.txt");
    testkit::LogCapture capture;
};

TEST_F(Store, NeverStoredKeysAnswerTheGivenDefault) {
    host::KeyValueStore store(path);
    EXPECT_EQ(store.getInteger("coins", 100), 100);
    EXPECT_EQ(store.getFloat("musicVol", 0.5f), 0.5f);
    EXPECT_EQ(store.getString("str", "d"), "d");
    store.setInteger("coins", 3);
    EXPECT_EQ(store.getFloat("coins", 0.5f), 0.5f);  // stored with another type
    EXPECT_FALSE(std::filesystem::exists(path));     // nothing written before a flush
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(Store, ValuesSurviveAFlushAndAReopenExactly) {
    // A line break, a quote, a tab and a control byte: characters that could be mistaken for the
    // file's own structure if written as they are.
    const std::string awkward = "a b\nc%d\t\"e\" 🎉 \x01";
    {
        host::KeyValueStore store(path);
        // The lowest int, spelled as a difference because 2147483648 itself does not fit an int.
        store.setInteger("coins", -2147483647 - 1);
        store.setFloat("musicVol", 0.1f);
        store.setString("str", std::string(100, '5'));
        store.setString("key with spaces", awkward);
        store.setString("empty", "");
        ASSERT_TRUE(store.flush());
    }
    host::KeyValueStore store(path);
    EXPECT_EQ(store.getInteger("coins", 0), -2147483647 - 1);
    EXPECT_EQ(store.getFloat("musicVol", 0), 0.1f);
    EXPECT_EQ(store.getString("str", ""), std::string(100, '5'));
    EXPECT_EQ(store.getString("key with spaces", ""), awkward);
    EXPECT_EQ(store.getString("empty", "x"), "");
    EXPECT_EQ(store.values().size(), 5u);
}

TEST_F(Store, AnEmptyKeySurvivesAFlushAndAReopen) {
    {
        host::KeyValueStore store(path);
        store.setInteger("", 7);
        store.setString("after", "");
        ASSERT_TRUE(store.flush());
    }
    host::KeyValueStore store(path);
    EXPECT_EQ(store.getInteger("", 0), 7);
    EXPECT_EQ(store.getString("after", "x"), "");
    EXPECT_EQ(store.values().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
}

TEST_F(Store, WritesAreCoalescedUntilTheFlush) {
    host::KeyValueStore store(path);
    store.setInteger("a", 1);
    store.setInteger("a", 2);
    EXPECT_TRUE(store.isDirty());
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.isDirty());
    // With the file gone, a flush that wrote without need would bring it back and be noticed.
    std::filesystem::remove(path);
    store.setInteger("a", 2);  // same value: nothing to write
    EXPECT_FALSE(store.isDirty());
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Store, ACorruptOrTruncatedFileIsSetAsideAndPlayStartsFromDefaults) {
    std::string good;
    {
        host::KeyValueStore store(path);
        store.setInteger("coins", 250);
        store.setString("str", "5888");
        store.flush();
        good = read(path);
    }
    std::string flipped = good;
    // The first 250 becomes 950, the same length and still a number, so reading the syntax alone
    // would not reveal the damage.
    flipped[flipped.find("250")] = '9';
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut before the last newline", good.substr(0, good.size() - 1)},
        {"one byte changed", flipped},
        {"binary junk", std::string("\x00\xff\x10garbage", 11)},
        {"another program's file", "[settings]\ncoins=250\n"},
        {"trailing junk", good + "i coins 1\n"},
    };
    for (const auto& c : cases) {
        write(c.text);
        capture.clear();
        host::KeyValueStore store(path);
        EXPECT_EQ(store.getInteger("coins", 100), 100) << c.what;
        EXPECT_TRUE(store.values().empty()) << c.what;
        ASSERT_EQ(capture.lines().size(), 1u) << c.what;
        EXPECT_NE(capture.lines()[0].find("corrupt"), std::string::npos) << capture.lines()[0];
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
        // Every round moves its file to the same name, so a later one has to replace the earlier
        // .corrupt file.
        EXPECT_EQ(read(path + ".corrupt"), c.text) << c.what;
        store.setInteger("coins", 7);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(host::KeyValueStore(path).getInteger("coins", 0), 7) << c.what;
    }
}

TEST_F(Store, AFailedWriteKeepsTheChangesPendingAndLogsOnce) {
    // The folder is never created, and flush does not create it, so both tries fail; only the
    // first may log.
    host::KeyValueStore store((directory / "missing-dir" / "store.txt").string());
    store.setInteger("a", 1);
    capture.clear();
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.isDirty());
    int complaints = 0;
    for (const auto& l : capture.lines())
        complaints += l.find("could not save the store") != std::string::npos;
    EXPECT_EQ(complaints, 1);
}

TEST_F(Store, AWriteFailingEveryFrameIsLoggedOnceAndRetriedLessAndLessOften) {
    const std::filesystem::path folder = directory / "gone";
    host::KeyValueStore store((folder / "store.txt").string());
    store.setInteger("a", 1);
    capture.clear();
    for (int frame = 0; frame < 600; ++frame)
        store.flushWhenDue();
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count("could not save the store"), 1);
    EXPECT_TRUE(store.isDirty());
    // The folder comes back: a later frame saves, within the longest wait.
    std::filesystem::create_directories(folder);
    int frames = 0;
    // The waits are counted in calls and not in time, so this loop needs no sleep. Starting from 0
    // with <= allows one call more than the longest wait.
    while (store.isDirty() && frames <= host::KeyValueStore::kMostCallsBetweenRetries) {
        store.flushWhenDue();
        ++frames;
    }
    EXPECT_FALSE(store.isDirty());
    EXPECT_GT(frames, 1);  // it waited rather than trying on the first frame
    EXPECT_EQ(capture.count("saved to"), 1);
    EXPECT_EQ(host::KeyValueStore(store.getPath()).getInteger("a", 0), 1);
}

// A child saves state k (every key holding k) in a loop and is killed at random moments; each
// time the file must load as one whole state, never a mixture, never corrupt.
TEST_F(Store, KillingTheProcessWhileSavingNeverLeavesAMixedOrCorruptFile) {
    constexpr int kKeys = 120;
    constexpr int kKills = 60;
    std::mt19937 random(20261222);
    int lastSeen = -1;
    for (int round = 0; round < kKills; ++round) {
        // States keep rising from round to round, so a number below lastSeen would mean that an
        // older file came back.
        const int start = lastSeen + 1;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::setLogSink(nullptr);
            host::KeyValueStore store(path);
            // The child never leaves this loop. Only SIGKILL ends it, so neither the fixture's
            // cleanup nor the test report runs a second time in the child.
            for (int k = start;; ++k) {
                for (int key = 0; key < kKeys; ++key) {
                    store.setInteger("level_" + std::to_string(key), k);
                    // The letter follows from k, for example 27 % 26 = 1 gives 'b', so the parent
                    // can work out each text from the state number.
                    store.setString("text_" + std::to_string(key), std::string(40, char('a' + k % 26)));
                }
                store.setInteger("state", k);
                store.flush();
            }
        }
        if (round == 0) {
            // Let the first save land, however slow the machine, so every later round has a
            // state before the kill to compare with.
            for (int wait = 0; wait < 2000 && !std::filesystem::exists(path); ++wait)
                usleep(5000);
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 15000)(random));
        kill(child, SIGKILL);
        int status = 0;
        // Reaping the child first makes sure it has stopped writing before the file is read.
        waitpid(child, &status, 0);

        if (!std::filesystem::exists(path)) {
            // Having no file is acceptable only while no state has ever been loaded.
            ASSERT_EQ(lastSeen, -1) << "the file vanished after round " << round;
            continue;
        }
        capture.clear();
        host::KeyValueStore store(path);
        ASSERT_TRUE(capture.lines().empty()) << "round " << round << ": " << capture.lines().front();
        const int state = store.getInteger("state", -1);
        // Equal is allowed: with lastSeen 8 the child starts at 9, and if it dies before its first
        // save the file still holds 8.
        ASSERT_GE(state, lastSeen) << "round " << round;
        // 120 levels, 120 texts and the state itself: 241 values.
        ASSERT_EQ(store.values().size(), size_t(2 * kKeys + 1)) << "round " << round;
        for (int key = 0; key < kKeys; ++key) {
            ASSERT_EQ(store.getInteger("level_" + std::to_string(key), -1), state) << "round " << round;
            ASSERT_EQ(store.getString("text_" + std::to_string(key), ""),
                      std::string(40, char('a' + state % 26)));
        }
        lastSeen = state;
    }
    // Fails if no round ever loaded a state, which would leave the loop's checks on the content
    // unrun.
    EXPECT_GE(lastSeen, 0);
}

}  // namespace
