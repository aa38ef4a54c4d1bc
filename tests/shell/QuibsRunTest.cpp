// End to end: the host program `quibs` run headless on a fresh data directory.
#include <gtest/gtest.h>

#ifdef QUIBS_PROGRAM
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/services/KeyValueStore.h"
#include "host/services/LocalServices.h"

namespace {

class QuibsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("quibs-run-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        data = directory / "data";
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // Runs quibs headless for 5 frames with `extra` options; answers its log.
    std::string run(const std::string& name, const std::string& extra = "") {
        const std::filesystem::path log = directory / (name + ".log");
        const std::string command = std::string("'") + QUIBS_PROGRAM +
                                    "' --headless --frames 5 --data-dir '" + data.string() + "' --log '" +
                                    log.string() + "' " + extra + " > '" +
                                    (directory / (name + ".out")).string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return read(log);
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool has(const std::string& log, const std::string& line) {
        return log.find(line + "\n") != std::string::npos;
    }
    std::string storePath() const { return (data / host::LocalServices::kStoreFileName).string(); }

    std::filesystem::path directory;
    std::filesystem::path data;
};

TEST_F(QuibsRun, TheFirstRunFillsTheStoreAndTheSecondReadsIt) {
    const std::string first = run("first");
    EXPECT_TRUE(has(first, "Very First Time Storing Star Data")) << first;
    EXPECT_TRUE(has(first, "LoadGlobalData SetString as if Very First Time"));
    EXPECT_FALSE(has(first, "Loading Star Data and Star data contains some Data already"));

    const std::string second = run("second");
    EXPECT_FALSE(has(second, "Very First Time Storing Star Data")) << second;
    EXPECT_TRUE(has(second, "Loading Star Data and Star data contains some Data already"));

    host::KeyValueStore store(storePath());
    EXPECT_EQ(store.values().size(), 99u + 3u);
    EXPECT_EQ(store.getString("str", ""), std::string(100, '5'));
    for (int level = 1; level <= 99; ++level) {
        EXPECT_EQ(store.getInteger("l_" + std::to_string(level), -1), 0) << level;
    }
    EXPECT_EQ(store.getInteger("coins", -1), 100);
    EXPECT_EQ(store.getInteger("score", -1), 0);
    for (const char* key : {"god", "musicVol", "sfxVol", "langID"})
        EXPECT_FALSE(store.contains(key)) << key;
}

TEST_F(QuibsRun, ReplayLinesCompleteAWatchedVideoAndASocialLogin) {
    std::ofstream(directory / "me.json") << "{\"name\":\"Ana\"}";
    std::ofstream(directory / "friends.json") << "[]";
    std::ofstream(directory / "services.replay") << "1 host rewardedVideo \"Level Complete\" 25\n"
                                                    "2 host fbLogin me.json friends.json\n"
                                                    "3 host fbLogout\n";
    const std::string log = run("replay", "--replay '" + (directory / "services.replay").string() + "'");
    EXPECT_TRUE(has(log, "Congrats for watching : Level Complete, 25")) << log;
    EXPECT_TRUE(has(log, "JNI FB Login Done callback 1: {\"name\":\"Ana\"}"));
    EXPECT_TRUE(has(log, "JNI FB Login Done callback 2: []"));
    EXPECT_EQ(host::KeyValueStore(storePath()).getInteger("coins", -1), 125);
}

TEST_F(QuibsRun, ACorruptStoreFileIsSetAsideAndTheRunStartsFresh) {
    std::filesystem::create_directories(data);
    std::ofstream(storePath()) << "quibs-store 1\ni coins 5";
    const std::string log = run("corrupt");
    EXPECT_NE(log.find("is corrupt"), std::string::npos) << log;
    EXPECT_TRUE(has(log, "Very First Time Storing Star Data"));
    EXPECT_TRUE(std::filesystem::exists(storePath() + ".corrupt"));
    EXPECT_EQ(host::KeyValueStore(storePath()).getInteger("coins", -1), 100);
}

}  // namespace

#else

TEST(QuibsRun, NeedsTheHostProgram) {
    GTEST_SKIP() << "the host program quibs is not built";
}

#endif
