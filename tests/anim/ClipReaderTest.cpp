/*
 * Checks how clip JSON becomes a Clip: timeline, sections, parts, sorted keys and sampled poses.
 * Good input comes from blink.sam or from inline text, and the parameterized suite feeds parse()
 * one faulty text per case. Every rejection has the same form: a null result and a single log line
 * that names the clip. Frame ranges are inclusive and count from 0, so a clip of length 10 has
 * frames 0 to 9.
 */
#include "engine/anim/ClipReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/AnimTestSupport.h"

namespace engine {
namespace {

using animtest::fixture;

class ClipReaderTest : public ::testing::Test {
  protected:
    testkit::LogCapture m_log;
    // Must stay declared after m_log: members are initialized in declaration order, and this
    // reference is taken from it. It also shows lines logged later.
    const std::vector<std::string>& m_lines = m_log.lines();
};

TEST_F(ClipReaderTest, ReadsTimelineSectionsAndParts) {
    auto clip = ClipReader::readFile(fixture("blink.sam"));
    ASSERT_TRUE(clip);
    EXPECT_TRUE(m_lines.empty());
    EXPECT_EQ(clip->fps, 10.0f);
    EXPECT_EQ(clip->length, 20);
    ASSERT_EQ(clip->sections.size(), 3u);
    ASSERT_NE(clip->findSection("Shut"), nullptr);
    EXPECT_EQ(clip->findSection("Shut")->start, 10);
    // Both ends belong to the section, so five frames from 10 means 10 to 14.
    EXPECT_EQ(clip->findSection("Shut")->frameCount(), 5);
    EXPECT_EQ(clip->findSection("Missing"), nullptr);
    ASSERT_EQ(clip->parts.size(), 2u);
    // Without a sheet, pictures are files beside the clip.
    ASSERT_GE(clip->parts[0].image, 0);
    EXPECT_EQ(clip->images[clip->parts[0].image], fixture("body.png"));
}

TEST_F(ClipReaderTest, KeysAreSortedAndCarryMissingProperties) {
    auto clip = ClipReader::readFile(fixture("blink.sam"));
    ASSERT_TRUE(clip);
    const std::vector<ClipKey>& keys = clip->parts[0].keys;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].frame, 0);
    EXPECT_EQ(keys[1].frame, 5);
    EXPECT_EQ(keys[2].frame, 10);
    // Frame 5 gives only y and the picture: x and scale come from frame 0.
    EXPECT_EQ(keys[1].pose.position, Point(0, 10));
    EXPECT_EQ(keys[1].pose.scaleX, 2.0f);
    EXPECT_EQ(keys[1].pose.scaleY, 1.0f);
    EXPECT_EQ(keys[1].pose.opacity, 255.0f);
    EXPECT_EQ(clip->images[keys[1].pose.image], fixture("body_b.png"));
    // The key at frame 10 names no picture, so it carries on the one set at frame 5.
    EXPECT_EQ(keys[2].pose.image, keys[1].pose.image);
    // The default draw order is the part's index.
    EXPECT_EQ(keys[0].pose.z, 0);
    EXPECT_EQ(clip->parts[1].keys[0].pose.z, -3);
}

TEST_F(ClipReaderTest, SamplingInterpolatesNumbersAndSwitchesPicturesAtKeys) {
    auto clip = ClipReader::readFile(fixture("blink.sam"));
    ASSERT_TRUE(clip);
    ClipPartPose pose;
    // Frame 2.5 is halfway between the keys at 0 and 5, so numbers are midpoints, while the
    // picture is still the one from frame 0.
    ASSERT_TRUE(clip->samplePart(0, 2.5f, pose));
    EXPECT_FLOAT_EQ(pose.position.y, 7.0f);
    EXPECT_EQ(pose.image, clip->parts[0].image);
    // Halfway between the keys at 5 and 10: x goes from 0 to 20 and gives 10. The picture has
    // already switched, since pictures are taken from the last key passed and not blended.
    ASSERT_TRUE(clip->samplePart(0, 7.5f, pose));
    EXPECT_FLOAT_EQ(pose.position.x, 10.0f);
    EXPECT_FLOAT_EQ(pose.rotation, 45.0f);
    EXPECT_FLOAT_EQ(pose.opacity, 127.5f);
    EXPECT_NE(pose.image, clip->parts[0].image);
    ASSERT_TRUE(clip->samplePart(0, 19.0f, pose));  // after the last key: held
    EXPECT_FLOAT_EQ(pose.position.x, 20.0f);
    // No key at or before the frame: not drawn.
    EXPECT_FALSE(clip->samplePart(1, 11.0f, pose));
    EXPECT_TRUE(clip->samplePart(1, 12.0f, pose));
    // The clip has two parts, so index 7 is out of range and must return false rather than read
    // past the list.
    EXPECT_FALSE(clip->samplePart(7, 0.0f, pose));
}

// The sheet path is resolved against the clip's own folder, while picture names stay as written
// once a sheet is given. Unknown members such as "future" are skipped, and a clip that states no
// version counts as version 1.
TEST_F(ClipReaderTest, SheetAndVersionlessClipsAreRead) {
    auto clip = ClipReader::parse(
        R"({"fps": 24, "length": 2, "sheet": "parts.plist", "parts": [{"name": "a", "image": "a.png"}],)"
        R"( "future": {"ignored": true}})",
        "/clips/x/y.sam");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->version, 1);
    EXPECT_EQ(clip->sheet, "/clips/x/parts.plist");
    EXPECT_EQ(clip->images[0], "a.png");  // a frame name of the sheet
}

// One faulty clip text. The name becomes part of the test's name, so it must be unique and use
// only letters and digits; the reason is a fragment that the log line must contain.
struct RejectCase {
    const char* name;
    const char* text;
    const char* reason;
};

// GoogleTest finds this overload by argument type and uses it in failure messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipReaderRejects : public ClipReaderTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(ClipReaderRejects, WithOneLogLine) {
    EXPECT_EQ(ClipReader::parse(GetParam().text, "/c/bad.sam"), nullptr);
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0].rfind("Clip /c/bad.sam rejected: ", 0), 0u) << m_lines[0];
    EXPECT_NE(m_lines[0].find(GetParam().reason), std::string::npos) << m_lines[0];
}

// The range cases sit right on the limits: with length 10, a section end or key at 10 is already
// outside, as is a key at -1. Text is not converted to a number, so "1" for x is refused, and
// 1e300 is refused because it does not fit a float, whose maximum is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipReaderRejects,
    ::testing::Values(
        RejectCase{"Empty", "", "not JSON"}, RejectCase{"Truncated", R"({"fps": 30, "len)", "not JSON"},
        RejectCase{"Array", "[1, 2]", "not a JSON object"}, RejectCase{"NoFps", R"({"length": 10})", "fps"},
        RejectCase{"ZeroFps", R"({"fps": 0, "length": 10})", "fps"},
        RejectCase{"NoLength", R"({"fps": 30})", "length"},
        RejectCase{"ZeroLength", R"({"fps": 30, "length": 0})", "length"},
        RejectCase{"FutureVersion", R"({"sam": 2, "fps": 30, "length": 10})", "version"},
        RejectCase{"SectionPastEnd",
                   R"({"fps": 30, "length": 10, "sections": [{"name": "s", "start": 0, "end": 10}]})",
                   "section \"s\" is outside"},
        RejectCase{"SectionBackwards",
                   R"({"fps": 30, "length": 10, "sections": [{"name": "s", "start": 5, "end": 4}]})",
                   "outside"},
        RejectCase{
            "NegativeKey",
            R"({"fps": 30, "length": 10, "parts": [{"name": "p"}], "tracks": [{"part": "p", "keys": [{"f": -1}]}]})",
            "key is outside"},
        RejectCase{
            "KeyPastEnd",
            R"({"fps": 30, "length": 10, "parts": [{"name": "p"}], "tracks": [{"part": "p", "keys": [{"f": 10}]}]})",
            "key is outside"},
        RejectCase{"UnknownPart", R"({"fps": 30, "length": 10, "tracks": [{"part": "q", "keys": []}]})",
                   "unknown part \"q\""},
        RejectCase{"TwinParts", R"({"fps": 30, "length": 10, "parts": [{"name": "p"}, {"name": "p"}]})",
                   "given twice"},
        RejectCase{
            "TextNumber",
            R"({"fps": 30, "length": 10, "parts": [{"name": "p"}], "tracks": [{"part": "p", "keys": [{"f": 0, "x": "1"}]}]})",
            "\"x\" is not a number"},
        RejectCase{
            "HugeNumber",
            R"({"fps": 30, "length": 10, "parts": [{"name": "p"}], "tracks": [{"part": "p", "keys": [{"f": 0, "r": 1e300}]}]})",
            "out of range"}),
    [](const ::testing::TestParamInfo<RejectCase>& param_info) {
        return std::string(param_info.param.name);
    });

TEST_F(ClipReaderTest, MissingFileIsOneLogLine) {
    EXPECT_EQ(ClipReader::readFile("/nonexistent/clip.sam"), nullptr);
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0], "Clip file not found: /nonexistent/clip.sam");
}

TEST_F(ClipReaderTest, DeepNestingIsRejectedNotACrash) {
    // A parser that recursed once per bracket without a limit could use up the stack on 200000
    // open brackets. The text must end as an ordinary rejection with one log line.
    const std::string deep = "{\"fps\": 30, \"length\": 1, \"x\": " + std::string(200000, '[');
    EXPECT_EQ(ClipReader::parse(deep, "/c/deep.sam"), nullptr);
    EXPECT_EQ(m_lines.size(), 1u);
}

}  // namespace
}  // namespace engine
