/*
 * Runs argument lists through host::parseCommandLine and checks both things it yields: the Options
 * it fills in, and the ParseResult that says whether to run, with which exit code and what
 * message. Three outcomes are told apart: a good line sets run, help and version stop with code 0,
 * and a bad line stops with code 2 and a message naming the trouble. The parser looks at the file
 * system too, so paths in a good line must exist. The last test adds an option through
 * addHostOption, which parsing and the help text then both pick up.
 */
#include "host/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

std::string fixtures() {
    // Without the variable the path is relative, so the tests then depend on the working directory
    // they are started from.
    const char* dir = std::getenv("QUIBS_FIXTURES");
    return dir ? dir : "fixtures";
}

}  // namespace

TEST(CommandLine, AcceptsEveryOption) {
    // This has to be a real file: parsing refuses a replay it cannot read, as the table of bad
    // lines below shows. The same goes for the asset folder.
    const std::string replay = fixtures() + "/host/tap.replay";
    host::Options o;
    // Both spellings are mixed on purpose: a value may follow as the next argument ("--frames",
    // "120") or after an equals sign ("--data-dir=/tmp/quibs-data").
    const host::ParseResult r = host::parseCommandLine({"--headless",
                                                        "--assets",
                                                        fixtures(),
                                                        "--data-dir=/tmp/quibs-data",
                                                        "--log",
                                                        "/tmp/quibs.log",
                                                        "--frames",
                                                        "120",
                                                        "--replay",
                                                        replay,
                                                        "--record",
                                                        "/tmp/out.replay",
                                                        "--screenshot",
                                                        "10:/tmp/a.png",
                                                        "--screenshot=20:/tmp/with:colon.png",
                                                        "--seed",
                                                        "4294967295",
                                                        "--print-state-hash",
                                                        "--test-scene",
                                                        "--window-size",
                                                        "900x700"},
                                                       o);
    ASSERT_TRUE(r.run) << r.message;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.assetsDir, fixtures());
    EXPECT_EQ(o.dataDir, "/tmp/quibs-data");
    EXPECT_EQ(o.logFile, "/tmp/quibs.log");
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.replayFile, replay);
    EXPECT_EQ(o.recordFile, "/tmp/out.replay");
    // A repeated --screenshot adds a request instead of replacing the last one. Only the first
    // colon divides frame from path, so "20:/tmp/with:colon.png" gives frame 20 and
    // "/tmp/with:colon.png".
    EXPECT_EQ(o.screenshots,
              (std::vector<host::ScreenshotRequest>{{10, "/tmp/a.png"}, {20, "/tmp/with:colon.png"}}));
    // The largest 32-bit seed must come through whole; one more, 4294967296, is refused in the
    // table of bad lines.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_TRUE(o.printStateHash);
    EXPECT_TRUE(o.testScene);
    EXPECT_EQ(o.windowSize, (host::WindowSize{900, 700}));
}

TEST(CommandLine, HelpAndVersionExitWithZero) {
    host::Options o;
    // Help wins even after a valid option has been read: the result is still not to run.
    host::ParseResult help = host::parseCommandLine({"--frames", "3", "--help"}, o);
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--replay FILE"), std::string::npos);
    host::ParseResult shortHelp = host::parseCommandLine({"-h"}, o);
    EXPECT_FALSE(shortHelp.run);
    EXPECT_EQ(shortHelp.exitCode, 0);
    EXPECT_EQ(shortHelp.message, help.message);
    EXPECT_NE(help.message.find("-h, --help"), std::string::npos);
    EXPECT_NE(help.message.find("Escape or Backspace = back, arrow keys = tilt"), std::string::npos);
    host::ParseResult version = host::parseCommandLine({"--version"}, o);
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match only at the very start, so a result of 0 means the message
    // begins with "quibs ".
    EXPECT_EQ(version.message.rfind("quibs ", 0), 0u);
}

TEST(CommandLine, BadCommandLinesExitWithTwoAndSayWhy) {
    // The second member is a fragment to look for, not the whole message, so wording around it may
    // change freely.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Several rows sit just past a limit: 16385 is one over the widest window and 0 one under the
    // narrowest. "/tmp" exists but is a folder, so existing is not enough for a replay or a
    // picture.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--frames"}, "--frames needs N"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a number"},
        {{"--replay", "/no/such/file.replay"}, "cannot read file \"/no/such/file.replay\""},
        {{"--replay", "/tmp"}, "cannot read file"},
        {{"--assets", "/no/such/folder"}, "no asset folder \"/no/such/folder\""},
        {{"--screenshot", "12"}, "--screenshot needs FRAME:PATH"},
        {{"--screenshot", "x:/tmp/a.png"}, "--screenshot needs FRAME:PATH"},
        {{"--screenshot", "12:"}, "--screenshot needs FRAME:PATH"},
        // An unwritable picture is refused at the start, not found out at frame 12.
        {{"--screenshot", "12:/no/such/folder/a.png"}, "--screenshot cannot write \"/no/such/folder/a.png\""},
        {{"--screenshot", "12:/dev/null/a.png"}, "--screenshot cannot write"},
        {{"--screenshot", "12:/tmp"}, "--screenshot cannot write"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--version="}, "--version takes no value"},
        {{"--log="}, "--log needs a file"},
        {{"--window-size", "900"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--window-size", "0x700"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--window-size", "900x"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--window-size", "16385x700"}, "--window-size needs WIDTHxHEIGHT (1 to 16384 each)"},
        {{"--window-size", "-9x700"}, "--window-size needs WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        // Names the option in a failure report. It reads the first argument, so a row with an
        // empty list must not be added.
        SCOPED_TRACE(c.args[0]);
        // Fresh options for each row, so nothing set by an earlier bad line can affect the next.
        host::Options o;
        const host::ParseResult r = host::parseCommandLine(c.args, o);
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    }
}

TEST(CommandLine, TakesOptionsAddedByOtherModules) {
    bool signedIn = false;
    // The handler sets a local variable, which shows that parsing really called it and did not
    // merely accept the name.
    host::addHostOption(
        {"--example-flag", "", "an option a module adds", [&](host::Options&, const std::string&) {
             signedIn = true;
             return std::string();
         }});
    host::Options o;
    EXPECT_TRUE(host::parseCommandLine({"--example-flag"}, o).run);
    EXPECT_TRUE(signedIn);
    EXPECT_NE(host::helpText().find("an option a module adds"), std::string::npos);
}
