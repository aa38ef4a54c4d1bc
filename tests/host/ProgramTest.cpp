// The program `quibs` as a person runs it: exit codes, and a headless run that leaves a screenshot.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "host/InputMapping.h"
#include "support/ProgramRun.h"

// Each row is a whole run judged by its exit status: 0 when a request is answered, 2 when an
// option or a file cannot be used.
TEST(Program, ExitCodesTellHowTheRunWent) {
    testkit::ScratchDir scratch;
    const std::string badReplay = scratch.file("bad.replay");
    // The file can be opened, but `down` takes two numbers and gets one, so this row fails in
    // parsing, while /no/such.replay fails in opening.
    scratch.write("bad.replay", "5 down 1\n");
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    const Case cases[] = {
        {{"--help"}, 0},
        {{"--version"}, 0},
        {{"--no-such-option"}, 2},
        {{"--frames"}, 2},
        {{"--replay", "/no/such.replay"}, 2},
        {{"--headless", "--replay", badReplay}, 2},
        {{"--headless", "--frames", "1", "--log", "/no/such/folder/quibs.log"}, 2},
        {{"--headless", "--frames", "1", "--record", "/no/such/folder/out.replay"}, 2},
    };
    for (const Case& c : cases) {
        const testkit::ProgramResult result = testkit::runProgram(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitCode) << result.command;
    }
}

TEST(Program, ADataFolderThatIsNoFolderOrIsInUseIsRefused) {
    testkit::ScratchDir scratch;
    scratch.write("plain-file", "not a folder");
    const std::filesystem::path inUse = scratch / "in-use";
    std::filesystem::create_directories(inUse);
    // Another copy of the game holding the folder's lock.
    const int held = open((inUse / "quibs.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    // LOCK_NB makes this fail rather than hang if the lock is taken. The lock belongs to this open
    // file, so the program's own opening of quibs.lock conflicts with it.
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    for (const std::string& folder : {scratch.file("plain-file"), inUse.string()}) {
        const testkit::ProgramResult result =
            testkit::runProgram({"--headless", "--test-scene", "--frames", "3", "--data-dir", folder});
        EXPECT_EQ(result.exitStatus, 2) << result.command << "\n" << result.output;
        EXPECT_NE(result.output.find(folder), std::string::npos) << result.output;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    }
    // Closing drops the lock but does not delete quibs.lock, so the next run also shows that a
    // leftover lock file alone does not keep the game out.
    close(held);
    const testkit::ProgramResult freed =
        testkit::runProgram({"--headless", "--test-scene", "--frames", "3", "--data-dir", inUse.string()});
    EXPECT_EQ(freed.exitStatus, 0) << freed.output;
}

TEST(Program, AHeadlessRunSavesTheScreenshotsAskedFor) {
    testkit::ScratchDir scratch;
    const std::filesystem::path shot = scratch / "frame3.png";
    const testkit::ProgramResult result =
        testkit::runProgram({"--headless", "--test-scene", "--frames", "4", "--data-dir",
                             scratch.file("data"), "--screenshot", "3:" + shot.string()});
    EXPECT_EQ(result.exitStatus, 0) << result.command << "\n" << result.output;
    ASSERT_TRUE(std::filesystem::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    // A PNG starts with byte 0x89 and then the letters PNG, hence the skip of one below. The zeros
    // make a file that is too short compare unequal.
    char signature[4] = {};
    png.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(InputMapping, TheWindowFitsTheDisplay) {
    int w = 0, h = 0;
    host::initialWindowSize(1920, 1080, w, h);
    EXPECT_EQ(h, 854);
    EXPECT_EQ(w, 480);
    // A 700 pixel display is lower than the 854 pixel window, so the height decides: 700 * 480 /
    // 854 = 393.4, which becomes 393.
    host::initialWindowSize(1366, 700, w, h);
    EXPECT_EQ(h, 700);
    EXPECT_EQ(w, 393);  // same shape, scaled down
}

TEST(InputMapping, HeldDirectionsLeanTheTilt) {
    EXPECT_EQ(host::tiltFromDirection(0, 0), (host::Tilt{0, 0, -1}));
    const host::Tilt right = host::tiltFromDirection(1, 0);
    EXPECT_FLOAT_EQ(right.x, host::kMaxTiltG);
    EXPECT_FLOAT_EQ(right.z, -std::sqrt(1 - host::kMaxTiltG * host::kMaxTiltG));
    // Each axis is clamped by itself, 2 to 1 and -3 to -1, so a diagonal leans fully both ways.
    const host::Tilt both = host::tiltFromDirection(2, -3);  // keys and stick together stay within one lean
    EXPECT_FLOAT_EQ(both.x, host::kMaxTiltG);
    EXPECT_FLOAT_EQ(both.y, -host::kMaxTiltG);
    EXPECT_EQ(host::stickAxisToUnit(1000), 0.0f);  // dead zone
    EXPECT_FLOAT_EQ(host::stickAxisToUnit(32767), 1.0f);
    // The negative end is one step longer: -32768 / 32767 would be about -1.00003, outside the
    // unit range and too far off for this comparison.
    EXPECT_FLOAT_EQ(host::stickAxisToUnit(-32768), -1.0f);
}
