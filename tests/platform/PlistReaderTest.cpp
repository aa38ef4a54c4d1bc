/*
 * Runs the plist parser on good, broken, very deep and oversized text, and checks both the value
 * returned and the log lines written. Bad input must come back as an empty value with exactly one
 * log line, so most tests put a LogCapture in place before the call and count its lines
 * afterwards. The geometry parsers, which turn strings such as "{12,-3.5}" into points, sizes and
 * rectangles, are checked last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlistReader.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace {

using testkit::LogCapture;

// The body is pasted in as it is, without escaping, so callers pass markup that is ready to parse.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

TEST(PlistReader, ReadsEveryValueKind) {
    LogCapture capture;
    engine::Value v = engine::parsePlist(wrap(R"(<dict>
        <key>s</key><string>Hello, мир</string>
        <key>i</key><integer>-42</integer>
        <key>r</key><real>2.5</real>
        <key>t</key><true/>
        <key>f</key><false/>
        <key>d</key><data>SGk=</data>
        <key>when</key><date>2026-12-22T10:00:00Z</date>
        <key>a</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict></array>
        <key>empty</key><string></string>
    </dict>)"));
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v["s"].asString(), "Hello, мир");
    EXPECT_EQ(v["i"].asInt(), -42);
    EXPECT_DOUBLE_EQ(v["r"].asDouble(), 2.5);
    EXPECT_TRUE(v["t"].asBool());
    EXPECT_FALSE(v["f"].asBool());
    // "SGk=" is base64 for the two bytes 'H' and 'i', so data is handed over decoded.
    EXPECT_EQ(v["d"].asData(), (engine::Value::Data{'H', 'i'}));
    // A date has no kind of its own here: it is read back as the same text that stood in the file.
    EXPECT_EQ(v["when"].asString(), "2026-12-22T10:00:00Z");
    EXPECT_EQ(v["a"][0].asInt(), 1);
    EXPECT_EQ(v["a"][1]["k"].asString(), "v");
    EXPECT_EQ(v["empty"].asString(), "");
    // Good input must be silent, or the one-line counts in the other tests would mean nothing.
    EXPECT_TRUE(capture.lines().empty());
}

TEST(PlistReader, MalformedInputGivesAnEmptyDictionaryAndOneLogLine) {
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>x</string>",             // truncated
        "<plist><dict><key>a</key><blob>x</blob></dict></plist>",  // unknown element
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>dangling</key></dict></plist>",
        "<plist><dict><key>n</key><integer>12abc</integer></dict></plist>",
        "<plist></plist>",
    };
    for (const char* text : cases) {
        // A new capture for each text keeps its count apart from the lines of the cases before it.
        LogCapture capture;
        engine::Value v = engine::parsePlist(text, "case");
        EXPECT_TRUE(v.isDictionary()) << text;
        EXPECT_EQ(v.size(), 0u) << text;
        EXPECT_EQ(capture.lines().size(), 1u) << text;
    }
}

// Nested past any real file (a shape file is under ten deep), closed or not, in a file of 1.4 MB:
// refused with one line, never a stack overflow.
TEST(PlistReader, DeepNestingIsRejectedNotOverflowed) {
    // An empty close string leaves the elements open, which makes the text malformed as well as
    // deep.
    struct Case {
        const char* open;
        const char* close;
        int depth;
    };
    // 65 levels is the tightest refusal tested; the much larger depths would exhaust the stack of
    // a parser that recursed without a limit. The "<x>" case shows that the nesting of unknown
    // elements has to be survived too.
    const Case cases[] = {{"<array>", "</array>", 65},
                          {"<array>", "</array>", 5000},
                          {"<array>", "", 100000},
                          {"<dict><key>k</key>", "</dict>", 100000},
                          {"<x>", "</x>", 100000}};
    for (const Case& c : cases) {
        std::string deep;
        for (int i = 0; i < c.depth; ++i)
            deep += c.open;
        for (int i = 0; i < c.depth; ++i)
            deep += c.close;
        LogCapture capture;
        engine::Value v = engine::parsePlist(wrap(deep));
        EXPECT_EQ(v.size(), 0u) << c.open << " x " << c.depth;
        EXPECT_EQ(capture.lines().size(), 1u) << c.open << " x " << c.depth;
    }
    // The accepted side of the limit: this array and the 62 wrapped around it make 63 nested
    // arrays, with a string inside the innermost. The size is 1 because the outermost array holds
    // a single child.
    std::string within = "<array><string>x</string></array>";
    for (int i = 0; i < 62; ++i)
        within = "<array>" + within + "</array>";
    EXPECT_EQ(engine::parsePlist(wrap(within)).size(), 1u);
}

// A text or file past 4 MB is refused with one line; a file before it is read.
TEST(PlistReader, OversizedInputIsRefused) {
    // 5 << 20 is 5,242,880 characters of otherwise valid plist, so size is the only ground for
    // refusing it.
    const std::string big =
        wrap("<dict><key>s</key><string>" + std::string(5 << 20, 'x') + "</string></dict>");
    {
        LogCapture capture;
        EXPECT_EQ(engine::parsePlist(big, "big").size(), 0u);
        // Fatal on purpose: the next line indexes the first log line, which must exist.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find("bytes long, more than"), std::string::npos) << capture.lines()[0];
    }
    testkit::ScratchDir dir;
    // The same text now goes through a file, and the refusal must carry the same wording.
    dir.write("big.plist", big);
    LogCapture capture;
    EXPECT_EQ(engine::readPlistFile(dir.file("big.plist")).size(), 0u);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("bytes long, more than"), std::string::npos) << capture.lines()[0];
}

TEST(PlistReader, MissingFileLogsOnce) {
    LogCapture capture;
    engine::Value v = engine::readPlistFile("/nonexistent/file.plist");
    EXPECT_TRUE(v.isDictionary());
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(PlistReader, GeometryStrings) {
    EXPECT_EQ(engine::pointFromString("{12,-3.5}"), engine::Point(12, -3.5f));
    EXPECT_EQ(engine::sizeFromString("{64,32}"), engine::Size(64, 32));
    EXPECT_EQ(engine::rectFromString("{{2,4},{64,62}}"), engine::Rect(2, 4, 64, 62));
    // An incomplete rectangle gives the default one, not a half-filled one that keeps the 2 and 4
    // already seen.
    EXPECT_EQ(engine::rectFromString("{{2,4}"), engine::Rect());
    EXPECT_EQ(engine::pointFromString("garbage"), engine::Point());
}

}  // namespace
