/*
 * Checks recorded input as text on three levels: a single line, a whole file, and a player that
 * hands the parsed events out by frame number. Parsing returns false and puts a reason in `error`
 * when the text is bad. A blank or comment line counts as success but leaves the optional entry
 * empty, so both results have to be looked at. Whole-file parsing adds the line number to the
 * reason and refuses frame numbers that go backwards, an order the player's events follow here
 * too.
 */
#include "host/Replay.h"

#include <gtest/gtest.h>

using host::InputEvent;
using host::InputType;
using host::ReplayEntry;

namespace {

InputEvent event(InputType type, float x = 0, float y = 0, float z = 0) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.z = z;
    return e;
}

// Arguments stay text even when they look like numbers: the 25 of a rewardedVideo line is expected
// as "25".
InputEvent hostCall(const std::string& name, std::vector<std::string> args) {
    InputEvent e = event(InputType::HostCall);
    e.hostName = name;
    e.hostArgs = std::move(args);
    return e;
}

}  // namespace

TEST(ReplayLine, ReadsEveryKindOfEvent) {
    struct Case {
        const char* line;
        ReplayEntry expected;
    };
    // Between them the rows show what the reader lets through: leading blanks, a tab as separator,
    // exponents (1e2 is 100), negative coordinates, trailing comments, and quoted words with
    // escaped quotes, backslashes or nothing inside.
    const Case cases[] = {
        {"0 down 240 427", {0, event(InputType::Down, 240, 427)}},
        {"12 move 240.5 -3", {12, event(InputType::Move, 240.5f, -3)}},
        {"  13\tup 1e2 4  ", {13, event(InputType::Up, 100, 4)}},
        {"14 tilt 0.25 -0.5 -0.8", {14, event(InputType::Tilt, 0.25f, -0.5f, -0.8f)}},
        {"15 back", {15, event(InputType::Back)}},
        {"16 background # the phone rang", {16, event(InputType::Background)}},
        {"17 foreground", {17, event(InputType::Foreground)}},
        {"120 host rewardedVideo \"Level Complete\" 25",
         {120, hostCall("rewardedVideo", {"Level Complete", "25"})}},
        {"121 host fbLogin me.json \"my friends.json\"",
         {121, hostCall("fbLogin", {"me.json", "my friends.json"})}},
        {"122 host fbLogout", {122, hostCall("fbLogout", {})}},
        {"123 host say \"a \\\"quoted\\\" \\\\ word\" \"\"",
         {123, hostCall("say", {"a \"quoted\" \\ word", ""})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::optional<ReplayEntry> entry;
        std::string error;
        ASSERT_TRUE(host::parseReplayLine(c.line, entry, error)) << error;
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(*entry, c.expected);
        // Written out again, it reads back the same.
        std::optional<ReplayEntry> again;
        ASSERT_TRUE(host::parseReplayLine(host::formatReplayEntry(*entry), again, error)) << error;
        // Entries are compared and not texts, because spacing and comments are no part of an event
        // and cannot come back.
        EXPECT_EQ(again, entry);
    }
}

TEST(ReplayLine, BlankAndCommentLinesHoldNoEvent) {
    for (const char* line : {"", "   ", "# a comment", "   # indented comment", "\r"}) {
        std::optional<ReplayEntry> entry;
        std::string error;
        EXPECT_TRUE(host::parseReplayLine(line, entry, error)) << line;
        EXPECT_FALSE(entry.has_value()) << line;
    }
}

TEST(ReplayLine, RejectsMalformedLinesWithAReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // A coordinate must be finite, fit a float and use up its whole word, so 1e99 and 2px both
    // fail. The long frame number has twenty digits and exceeds even 64 bits (about 1.8e19). The
    // reason needs only to occur somewhere in the message.
    const Case cases[] = {
        {"down 1 2", "bad frame number"},
        {"-1 down 1 2", "bad frame number"},
        {"1.5 down 1 2", "bad frame number"},
        {"99999999999999999999 back", "bad frame number"},
        {"7", "missing event"},
        {"7 press 1 2", "unknown event"},
        {"7 down 1", "down takes 2 numbers, not 1"},
        {"7 down 1 2 3", "down takes 2 numbers, not 3"},
        {"7 tilt 1 2", "tilt takes 3 numbers"},
        {"7 back now", "back takes 0 numbers"},
        {"7 up x 2", "bad number \"x\""},
        {"7 up 1 2px", "bad number \"2px\""},
        {"7 move nan 2", "bad number"},
        {"7 move 1 inf", "bad number"},
        {"7 move 1e99 2", "bad number"},
        {"7 host", "host needs a call name"},
        {"7 host say \"unfinished", "unterminated quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::optional<ReplayEntry> entry;
        std::string error;
        EXPECT_FALSE(host::parseReplayLine(c.line, entry, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Replay, ParsesAFileAndNamesTheBadLine) {
    std::vector<ReplayEntry> entries;
    std::string error;
    // A frame may repeat (10, 10, 12), the comment and the blank line add no entry, and the last
    // line counts without a newline.
    ASSERT_TRUE(host::parseReplay("# solution\n10 down 1 2\n\n10 move 3 4\n12 up 3 4", entries, error))
        << error;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].frame, 10u);
    EXPECT_EQ(entries[2].event.type, InputType::Up);

    EXPECT_FALSE(host::parseReplay("10 down 1 2\n11 jump\n", entries, error));
    EXPECT_EQ(error, "line 2: unknown event \"jump\"");
    EXPECT_FALSE(host::parseReplay("10 down 1 2\n9 up 1 2\n", entries, error));
    EXPECT_EQ(error, "line 2: frame 9 comes after frame 10");
}

TEST(Replay, ABadLineIsQuotedWithoutItsControlBytes) {
    std::vector<ReplayEntry> entries;
    std::string error;
    // A binary file: a terminal escape code, a NUL and high bytes in the first token.
    const char binary[] = "\x1b[2J\x00\xff\x89PNG\r\n";
    // The explicit length carries the NUL inside the array into the string and leaves off the
    // literal's own terminator.
    EXPECT_FALSE(host::parseReplay(std::string(binary, sizeof binary - 1), entries, error));
    EXPECT_EQ(error, "line 1: bad frame number \"\\x1b[2J\\x00\\xff\\x89PNG\"");
    EXPECT_FALSE(host::parseReplay("1 " + std::string(1000, 'x') + "\n", entries, error));
    EXPECT_LT(error.size(), 220u);
    EXPECT_EQ(error.substr(error.size() - 3), "...");
}

TEST(ReplayPlayer, HandsOutEachFramesEventsInOrder) {
    host::ReplayPlayer player({{2, event(InputType::Down, 1, 1)},
                               {2, event(InputType::Move, 2, 2)},
                               {5, event(InputType::Up, 3, 3)},
                               {9, event(InputType::Back)}});
    EXPECT_TRUE(player.eventsForFrame(0).empty());
    const auto frame2 = player.eventsForFrame(2);
    ASSERT_EQ(frame2.size(), 2u);
    EXPECT_EQ(frame2[0].type, InputType::Down);
    EXPECT_EQ(frame2[1].type, InputType::Move);
    EXPECT_TRUE(player.eventsForFrame(3).empty());
    // Frames that were skipped give their events up.
    EXPECT_TRUE(player.eventsForFrame(6).empty());
    // The event of frame 5 was dropped by asking for 6, but the one for frame 9 is still to come.
    EXPECT_FALSE(player.isFinished());
    EXPECT_EQ(player.eventsForFrame(9).size(), 1u);
    EXPECT_TRUE(player.isFinished());
    // Still 9 with nothing left to hand out, so the last frame does not depend on what remains.
    EXPECT_EQ(player.lastFrame(), 9u);
}
