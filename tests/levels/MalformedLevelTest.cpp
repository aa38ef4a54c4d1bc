// Broken level files: both readers take what makes sense, log once, never crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/LevelLoader.h"
#include "Game/World3Loader.h"
#include "support/LogCapture.h"

namespace {

struct MalformedCase {
    const char* name;
    std::string text;
    size_t records;         // both readers
    const char* logLine;    // expected once from LevelLoader ("" for none)
    const char* w3LogLine;  // expected once from World3Loader ("" for none)
};

const std::string kHuge = "99999999999999999999999";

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
    };
}

class MalformedLevelTest : public ::testing::TestWithParam<MalformedCase> {
  protected:
    void TearDown() override {
        LevelLoader::moduleData.clear();
        World3Loader::w3Objects.clear();
    }
};

TEST_P(MalformedLevelTest, LevelLoaderReadsWhatMakesSense) {
    const MalformedCase& c = GetParam();
    testkit::LogCapture log;
    LevelLoader::loadFromText(c.text);
    EXPECT_EQ(LevelLoader::moduleData.size(), c.records);
    if (*c.logLine) {
        EXPECT_EQ(log.count(c.logLine), 1);
    }
    EXPECT_LE(log.lines().size(), 3u);  // at most one line per fault
}

TEST_P(MalformedLevelTest, World3LoaderReadsWhatMakesSense) {
    const MalformedCase& c = GetParam();
    testkit::LogCapture log;
    World3Loader::parseText(c.text);
    EXPECT_EQ(World3Loader::w3Objects.size(), c.records);
    if (*c.w3LogLine) {
        EXPECT_EQ(log.count(c.w3LogLine), 1);
    }
    EXPECT_LE(log.lines().size(), 3u);  // at most one line per fault
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedLevelTest, ::testing::ValuesIn(cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
