// End to end: the host program `quibs` run headless on a fresh data directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "host/services/KeyValueStore.h"
#include "host/services/LocalServices.h"
#include "support/ProgramRun.h"

namespace {

// The runs of one test share a scratch folder, so a later run finds the store the earlier one
// left. Tests look at the outcome from outside, through the log, the console output and the store
// file.
class QuibsRun : public ::testing::Test {
  protected:
    // Runs quibs headless for 5 frames with `extra` options, letting it find the assets itself;
    // answers its log.
    std::string run(const std::string& name, const std::vector<std::string>& extra = {}) {
        testkit::HeadlessRun run;
        run.folder = directory.path();
        run.name = name;
        run.assets = "";
        run.arguments = {"--frames", "5"};
        run.arguments.insert(run.arguments.end(), extra.begin(), extra.end());
        const testkit::ProgramResult result = run.run();
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        // The log is returned even after a failed run.
        EXPECT_EQ(result.exitStatus, 0) << result.command << "\n" << result.output;
        return result.log;
    }
    // The newline makes the text match up to the end of a log line; anything may stand in front of
    // it on that line.
    static bool has(const std::string& log, const std::string& line) {
        return log.find(line + "\n") != std::string::npos;
    }
    std::string storePath() const { return (data / host::LocalServices::kStoreFileName).string(); }

    testkit::ScratchDir directory;
    // Initialized from directory, which must therefore be declared first.
    std::filesystem::path data = directory / "data";
};

// The same folder serves both runs, so the first fills the store and the second must take the
// other branch, with the first-time message gone.
TEST_F(QuibsRun, TheFirstRunFillsTheStoreAndTheSecondReadsIt) {
    const std::string first = run("first");
    EXPECT_TRUE(has(first, "Very First Time Storing Star Data")) << first;
    EXPECT_TRUE(has(first, "LoadGlobalData SetString as if Very First Time"));
    EXPECT_FALSE(has(first, "Loading Star Data and Star data contains some Data already"));

    const std::string second = run("second");
    EXPECT_FALSE(has(second, "Very First Time Storing Star Data")) << second;
    EXPECT_TRUE(has(second, "Loading Star Data and Star data contains some Data already"));

    // Opened after both programs have ended. 99 level scores plus coins, score and str make 102
    // values.
    host::KeyValueStore store(storePath());
    EXPECT_EQ(store.values().size(), 99u + 3u);
    EXPECT_EQ(store.getString("str", ""), std::string(100, '5'));
    for (int level = 1; level <= 99; ++level) {
        // The fallback -1 keeps a missing key apart from a stored 0.
        EXPECT_EQ(store.getInteger("l_" + std::to_string(level), -1), 0) << level;
    }
    EXPECT_EQ(store.getInteger("coins", -1), 100);
    EXPECT_EQ(store.getInteger("score", -1), 0);
    for (const char* key : {"god", "musicVol", "sfxVol", "langID"})
        EXPECT_FALSE(store.contains(key)) << key;
}

// The watched video is worth 25 coins on top of the 100 of a fresh start, so the store must hold
// 125 when the program has ended.
TEST_F(QuibsRun, ReplayLinesCompleteAWatchedVideoAndASocialLogin) {
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the program starts.
    std::ofstream(directory / "me.json") << "{\"name\":\"Ana\"}";
    std::ofstream(directory / "friends.json") << "[]";
    std::ofstream(directory / "services.replay") << "1 host rewardedVideo \"Level Complete\" 25\n"
                                                    "2 host fbLogin me.json friends.json\n"
                                                    "3 host fbLogout\n";
    const std::string log = run("replay", {"--replay", directory.file("services.replay")});
    EXPECT_TRUE(has(log, "Congrats for watching : Level Complete, 25")) << log;
    EXPECT_TRUE(has(log, "JNI FB Login Done callback 1: {\"name\":\"Ana\"}"));
    EXPECT_TRUE(has(log, "JNI FB Login Done callback 2: []"));
    EXPECT_EQ(host::KeyValueStore(storePath()).getInteger("coins", -1), 125);
}

TEST_F(QuibsRun, ACorruptStoreFileIsSetAsideAndTheRunStartsFresh) {
    // No run has made the data folder yet, and the stream below can't create it.
    std::filesystem::create_directories(data);
    std::ofstream(storePath()) << "quibs-store 1\ni coins 5";
    const std::string log = run("corrupt");
    EXPECT_NE(log.find("is corrupt"), std::string::npos) << log;
    EXPECT_TRUE(has(log, "Very First Time Storing Star Data"));
    EXPECT_TRUE(std::filesystem::exists(storePath() + ".corrupt"));
    // The old file named 5 coins; 100 shows that nothing was taken from it and the defaults were
    // stored in its place.
    EXPECT_EQ(host::KeyValueStore(storePath()).getInteger("coins", -1), 100);
}

}  // namespace

// Starting by --level skips the level grid, yet the win has to be stored the same way: stars for
// level 1, level 2 opened, and a best score.
TEST_F(QuibsRun, ALevelStartedStraightAwayStoresItsStarsAsFromTheGrid) {
    const std::string replay =
        (std::filesystem::path(testkit::env("QUIBS_SOURCE_DIR")) / "tests/replays/world1/Level_1.replay")
            .string();
    testkit::HeadlessRun direct;
    direct.folder = directory.path();
    direct.arguments = {"--level", "1", "--replay", replay, "--frames", "1200"};
    const testkit::ProgramResult result = direct.run();
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    // Asserted first, because the checks of the store mean nothing if the replay did not win
    // within the 1200 frames.
    ASSERT_NE(result.log.find("Level 1 won: 3 stars"), std::string::npos) << result.log;
    host::KeyValueStore store(storePath());
    const std::string stars = store.getString("str", "");
    // Guards the reads of index 1 and 2 below; a missing string comes back as the empty fallback.
    ASSERT_GT(stars.size(), 2u);
    EXPECT_EQ(stars[1], '3');  // level 1 finished with three stars
    EXPECT_EQ(stars[2], '8');  // level 2 opened
    EXPECT_GT(store.getInteger("l_1", 0), 3000);
}

// Compares three views of one run: the console, which stays short, the log in the data folder, and
// the log file the test asked for. The last two must be identical.
TEST_F(QuibsRun, TheConsoleShowsOneStartLineAndProblemsAndTheDataFolderKeepsTheWholeLog) {
    testkit::HeadlessRun quiet;
    quiet.folder = directory.path();
    quiet.name = "quiet";
    quiet.arguments = {"--frames", "200"};
    const testkit::ProgramResult result = quiet.run();
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(result.output.rfind("quibs ", 0), 0u) << result.output;
    EXPECT_EQ(result.output.find("Getting Int Key"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("Test:["), std::string::npos);
    // Counts line breaks, so the start line leaves room for at most two more lines.
    EXPECT_LE(std::count(result.output.begin(), result.output.end(), '\n'), 3) << result.output;
    const std::string dataLog = testkit::readFile(data / "quibs.log");
    EXPECT_NE(dataLog.find("Getting Int Key"), std::string::npos);  // the log lines themselves stay
    EXPECT_EQ(dataLog, result.log);                                 // the same as --log FILE

    // A problem still reaches the console; --verbose shows everything.
    testkit::HeadlessRun noAssets = quiet;
    noAssets.name = "noassets";
    noAssets.assets = (directory / "nowhere").string();
    // The folder exists but is empty, so the failure comes from the files not being in it.
    std::filesystem::create_directories(directory / "nowhere");
    const testkit::ProgramResult missing = noAssets.run();
    EXPECT_NE(missing.output.find("cannot load"), std::string::npos) << missing.output;
    testkit::HeadlessRun verbose = quiet;
    verbose.name = "verbose";
    verbose.arguments.push_back("--verbose");
    EXPECT_NE(verbose.run().output.find("Getting Int Key"), std::string::npos);
}

// The fixture's run() expects exit status 0, so the program is started directly here. The target
// folder is never created, and the program must answer with status 2 and name the option.
TEST_F(QuibsRun, AScreenshotThatCannotBeWrittenIsRefusedAtTheStart) {
    testkit::HeadlessRun run;
    run.folder = directory.path();
    run.arguments = {"--frames", "5", "--screenshot", "2:" + (directory / "no/such/folder/x.png").string()};
    const testkit::ProgramResult result = run.run();
    EXPECT_EQ(result.exitStatus, 2) << result.output;
    EXPECT_NE(result.output.find("--screenshot cannot write"), std::string::npos) << result.output;
}
