// Broken level files: both readers take what makes sense, log once, never crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/LevelLoader.h"
#include "Game/World3Loader.h"
#include "support/LogCapture.h"

namespace {

// A table of broken or extreme level texts, each run through both readers. A case states how many
// records must come out and which line each reader must log; kReaders puts the two readers behind
// one signature, so a single test body can loop over them. Each reader fills its own static list,
// and TearDown empties both after every case.
struct MalformedCase {
    const char* name;
    std::string text;
    size_t records;         // both readers
    const char* logLine;    // expected once from LevelLoader ("" for none)
    const char* w3LogLine;  // expected once from World3Loader ("" for none)
};

// Far beyond the range of an int, for the cases where numbers have to saturate.
const std::string kHuge = "99999999999999999999999";
const std::string kLevelStart = R"(<Map height="854"><Level>)";
// Closes an O that kLevelStart does not open, so a case using both has to open one itself.
const std::string kLevelEnd = "</O></Level></Map>";

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The nesting cases count Map and Level too: Map, Level, O and 61 times a make 64, the deepest
// that is read, and one more a makes 65. For the size case, the start is 25 bytes and each Object
// tag 14, so 25 + 100000 * 14 = 1400025. That text is also nested too deep, yet the size is what
// gets reported; the other deep text is only 300025 bytes long, so its depth is reported instead.
std::vector<MalformedCase> cases() {
    return {
        {"Empty", "", 0, "NOT AN ERROR: error parsing doc level load error",
         "NOT AN ERROR: error parsing doc level load error"},
        {"NotXml", "this is no level \x01\xff", 0, "NOT AN ERROR: error parsing doc level load error",
         "NOT AN ERROR: error parsing doc level load error"},
        {"BinaryZeros", std::string("<Map>\0\0\0<Level>", 16), 0, "NOT AN ERROR", "NOT AN ERROR"},
        // What was parsed before the break stays: the eye and an object without a tag.
        {"Truncated", R"(<Map height="854"><Level><O Tag="Ball" x="1"/><O Tag="St)", 2, "NOT AN ERROR",
         "NOT AN ERROR"},
        {"NoHeight", R"(<Map><Level><O Tag="Ball" y="54"/></Level></Map>)", 1,
         "Level file has no height: flipping y against 854", ""},
        {"HeightNotANumber", R"(<Map height="tall"><Level><O Tag="Ball"/></Level></Map>)", 1, "no height",
         ""},
        {"NoLevelElement", R"(<Map height="854"><Group><O Tag="Ball"/></Group></Map>)", 0,
         "Level file has no Level element: no objects", "Level file has no Level element: no objects"},
        {"EmptyRoot", R"(<Map height="854"/>)", 0, "no Level element", "no Level element"},
        {"NoTag", R"(<Map height="854"><Level><O x="1"/><O x="2"/><O Tag="Ball"/></Level></Map>)", 3,
         "Level file has objects without Tag: they get object type 0",
         "Level file has objects without Tag: they get object type 0"},
        {"WrongTypes",
         R"(<Map height="854"><Level><O Tag="Saw" x="left" y="" Angle="1.9e3" SawTime="soon" Distance="-"/></Level></Map>)",
         1, "", ""},
        {"HugeNumbers",
         "<Map height=\"-" + kHuge + "\"><Level><O Tag=\"Saw\" x=\"" + kHuge + "\" y=\"" + kHuge +
             "\" SawTime=\"1e999\" MovingPlatformTime=\"-1e300\" FormTime=\"nan\" Translation=\"" + kHuge +
             "\" Distance=\"-" + kHuge + "\"/></Level></Map>",
         1, "", ""},
        // A multi-byte lead byte right before the end must not be read past.
        {"TruncatedUtf8",
         "<Map height=\"854\"><Level><O Tag=\"Ball\"/><O di=\"\xc7=\xc7\xff\xc7\xff\xc7\xc7\xc7" +
             std::string(60, '\xf4') + std::string(27, '\xc7'),
         2, "NOT AN ERROR", "NOT AN ERROR"},
        {"TextAndCommentsBetweenObjects",
         R"(<Map height="854"><Level>text<!-- c --><O Tag="Ball"/>more<O Tag="Star"/></Level></Map>)", 2, "",
         ""},
        // TinyXML parses nested elements by recursion: these overflowed the stack.
        {"NestedDeeperThanTheParserTakes", kLevelStart + repeat("<a>", 100000), 0,
         "Level file nests elements 100002 deep, more than 64: the level has no objects",
         "Level file nests elements 100002 deep, more than 64: the level has no objects"},
        {"NestedAndLargerThanAMebibyte", kLevelStart + repeat("<Object x=\"1\">", 100000), 0,
         "Level file is 1400025 bytes long, more than 1048576: the level has no objects",
         "Level file is 1400025 bytes long, more than 1048576: the level has no objects"},
        {"SixtyFourDeepIsRead",
         kLevelStart + "<O Tag=\"Ball\">" + repeat("<a>", 61) + repeat("</a>", 61) + kLevelEnd, 1, "", ""},
        {"SixtyFiveDeepIsRefused",
         kLevelStart + "<O Tag=\"Ball\">" + repeat("<a>", 62) + repeat("</a>", 62) + kLevelEnd, 0,
         "nests elements 65 deep, more than 64", "nests elements 65 deep, more than 64"},
    };
}

class MalformedLevelTest : public ::testing::TestWithParam<MalformedCase> {
  protected:
    void TearDown() override {
        LevelLoader::moduleData.clear();
        World3Loader::w3Objects.clear();
    }
};

struct Reader {
    const char* name;
    void (*read)(const std::string& text);
    size_t (*records)();
    // A pointer to member: it selects which of the case's two expected lines belongs to this
    // reader.
    const char* MalformedCase::*logLine;
};

// The lambdas capture nothing, so they convert to the plain function pointers that Reader holds.
const Reader kReaders[] = {
    {"LevelLoader", LevelLoader::loadFromText, [] { return LevelLoader::moduleData.size(); },
     &MalformedCase::logLine},
    {"World3Loader", World3Loader::parseText, [] { return World3Loader::w3Objects.size(); },
     &MalformedCase::w3LogLine},
};

TEST_P(MalformedLevelTest, BothReadersReadWhatMakesSense) {
    const MalformedCase& c = GetParam();
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        // A new capture for each reader, so one reader's lines are not counted for the other.
        testkit::LogCapture log;
        reader.read(c.text);
        EXPECT_EQ(reader.records(), c.records);
        const char* line = c.*reader.logLine;
        // An empty text would be found in every line, so it is not counted; such a case is held
        // only to the limit below.
        if (*line) {
            // Exactly one, even when the fault repeats: NoTag has two objects without a tag but
            // expects a single line.
            EXPECT_EQ(log.count(line), 1);
        }
        EXPECT_LE(log.lines().size(), 3u);  // at most one line per fault
    }
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Files, MalformedLevelTest, ::testing::ValuesIn(cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
