// One suite over both level readers: each reader's own tables (levels/ReaderSubjects.h) say what
// its format is, the tests are the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Screens/VEXO_WorldSelectionScene.h"
#include "engine/platform/FileUtils.h"
#include "levels/ReaderSubjects.h"
#include "support/LogCapture.h"

namespace levels {

// The shared tests feed XML text through a subject's readText, or a fixture file through its
// Loader, and look at the static list that records() returns. Expected results come from the
// subject's own tables of rules, fields, tags and y flips, so one test body serves both formats.
// The list outlives a test and loading a file appends to it, so it is emptied in TearDown and
// between the cases of a loop. The expectFixture functions hold the part of the file-loading test
// that differs by record type.
void ModuleDataReader::expectFixture(const std::vector<ModuleData>& records) {
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_strPngName, "ball");
    EXPECT_EQ(records[1].m_nY, 154);
    EXPECT_EQ(records[1].m_nBodyType, 2);
    EXPECT_EQ(records[1].m_nDensity, 3);
}

void World3ObjectsReader::expectFixture(const std::vector<World3Objects>& records) {
    // A failed ASSERT leaves only this function, not the calling test; here it keeps records[1]
    // from being read out of range.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].m_nObjectType, 32);
    EXPECT_EQ(records[1].m_nSawPath, 1);
    EXPECT_EQ(records[1].m_nY, 154);  // 854, not the root's 1000
    EXPECT_EQ(records[1].m_nDistance, 120);
}

namespace {

std::string object(const std::string& attributes) {
    return "<O " + attributes + "/>";
}

// The trailing space lets calls be joined: Tag and x give Tag="Saw" x="5" with the gap in place.
// The value is not escaped, so it must hold no quote or markup.
std::string attribute(const std::string& name, const std::string& value) {
    return name + "=\"" + value + "\" ";
}

// Subject supplies the record type, the reading functions and the tables. The helpers below turn
// fields into text, which lets one comparison serve fields of different types.
template <class Subject>
class LevelReaderTest : public ::testing::Test {
  protected:
    using Record = typename Subject::Record;

    void TearDown() override { Subject::records().clear(); }

    // Returns a reference to the subject's live list, not a copy: clearing the list or reading
    // again changes what the caller sees.
    const std::vector<Record>& read(const std::string& groups,
                                    const std::string& rootAttributes = "height=\"854\"") {
        Subject::readText("<Map width=\"480\" " + rootAttributes + ">" + groups + "</Map>");
        return Subject::records();
    }

    static std::string field(const Record& record, const std::string& name) {
        for (const auto& [fieldName, value] : Subject::fields()) {
            if (fieldName == name)
                return value(record);
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so a value still
        // has to be returned.
        ADD_FAILURE() << "no field " << name;
        return "";
    }

    // Each value carries its field's name, so a failed comparison shows which field differs.
    static std::vector<std::string> allFields(const Record& record) {
        std::vector<std::string> values;
        for (const auto& [fieldName, value] : Subject::fields())
            values.push_back(fieldName + "=" + value(record));
        return values;
    }
};

using Subjects = ::testing::Types<ModuleDataReader, World3ObjectsReader>;

class SubjectNames {
  public:
    // The int is the position in the type list and is not needed, as each subject names itself.
    template <class Subject>
    static std::string GetName(int) {
        return Subject::kName;
    }
};

TYPED_TEST_SUITE(LevelReaderTest, Subjects, SubjectNames);

// For every attribute: the first object without it gets the start value, an object with it the
// value read, the next object without it (in a later group) the start value again or, for a
// keeps-previous attribute, the value read. A guarded attribute is also written on an object the
// guard turns away: a physics attribute keeps the value read there, a tag's attribute counts as absent.
TYPED_TEST(LevelReaderTest, EveryAttributeFillsItsFieldWithItsStartValueAndMemory) {
    for (const AttributeRule& rule : TypeParam::rules()) {
        SCOPED_TRACE(std::string(rule.attribute) + " -> " + rule.field);
        // An empty tag leaves the Tag attribute off the object altogether.
        std::string context = *rule.tag ? attribute("Tag", rule.tag) : "";
        if (rule.guard == Guard::kPhysics)
            context += attribute("IsPhysics", "1");
        // This object carries the attribute under the rule's other tag and without IsPhysics, so
        // either kind of guard refuses it.
        std::string turnedAway =
            rule.guard == Guard::kNone
                ? ""
                : object(attribute("Tag", rule.otherTag) + attribute(rule.attribute, rule.text));
        std::string bare = object(context);
        // Document order fixes the indexes: 0 is bare, 1 has the attribute, 2 is the one turned
        // away, and the last is bare again in a later group. Without a guard there are three
        // records instead of four.
        const auto& records =
            this->read("<Level>" + bare + object(context + attribute(rule.attribute, rule.text)) +
                       turnedAway + "</Level><Extra>" + bare + "</Extra>");
        bool guarded = rule.guard != Guard::kNone;
        ASSERT_EQ(records.size(), guarded ? 4u : 3u);
        EXPECT_EQ(this->field(records[0], rule.field), rule.start) << "first object without it";
        EXPECT_EQ(this->field(records[1], rule.field), rule.read) << "object with it";
        if (guarded) {
            const char* expected = rule.guard == Guard::kPhysics ? rule.read : rule.start;
            EXPECT_EQ(this->field(records[2], rule.field), expected) << "object the guard turns away";
        }
        const char* next = rule.memory == Memory::kKeepsPrevious ? rule.read : rule.start;
        // back() is used because the last object has index 2 or 3, depending on the guard.
        EXPECT_EQ(this->field(records.back(), rule.field), next) << "next object without it";
        // The size check counts from an empty list, so this rule's objects must go before the next
        // rule is read.
        TypeParam::records().clear();
    }
}

TYPED_TEST(LevelReaderTest, EveryFieldOfTheRecordHasAnAttributeRule) {
    std::set<std::string> ruled;
    for (const AttributeRule& rule : TypeParam::rules())
        ruled.insert(rule.field);
    std::set<std::string> fields;
    for (const auto& [name, value] : TypeParam::fields())
        fields.insert(name);
    // Equality works both ways: a field without a rule fails, and so does a rule that names a
    // field the record lacks.
    EXPECT_EQ(ruled, fields);
}

TYPED_TEST(LevelReaderTest, TheOtherFormatsAttributesAreNotRead) {
    // With IsPhysics set, a physics guard cannot be the reason why a foreign attribute has no
    // effect.
    std::string context = attribute("Tag", "Platform") + attribute("IsPhysics", "1");
    std::string others;
    // Facing takes a name, not a number: "left" converts to 1, so reading it by mistake would show
    // in the field.
    for (const char* name : TypeParam::ignoredAttributes())
        others += attribute(name, name == std::string("Facing") ? "left" : "5");
    const auto& records = this->read("<Level>" + object(context) + object(context + others) + "</Level>");
    ASSERT_EQ(records.size(), 2u);
    // The two objects differ only in the foreign attributes, so a difference in any field means
    // that one of them was read.
    EXPECT_EQ(this->allFields(records[0]), this->allFields(records[1]));
}

TYPED_TEST(LevelReaderTest, GroupsAfterTheFirstLevelElementAreReadInDocumentOrder) {
    // Copies what was read into strings and then empties the list, so the second call starts from
    // nothing.
    auto tagsAndX = [this](const std::string& groups) {
        std::vector<std::string> seen;
        for (const auto& r : this->read(groups))
            seen.push_back(r.m_strTag + "@" + std::to_string(r.m_nX));
        TypeParam::records().clear();
        return seen;
    };
    auto single =
        tagsAndX(R"(<Level><O Tag="Ball" x="1"/><O Tag="Star" x="2"/><O Tag="Saw" x="3"/></Level>)");
    // Elements before "Level" are no groups; every sibling after it is one, whatever its name.
    auto spread = tagsAndX(R"(<Before><O Tag="Bar"/></Before><Level><O Tag="Ball" x="1"/></Level>)"
                           R"(<Extra><O Tag="Star" x="2"/></Extra><Level><O Tag="Saw" x="3"/></Level>)");
    // The Bar object stands before the first Level element and so must be missing from the second
    // list.
    EXPECT_EQ(single, (std::vector<std::string>{"Ball@1", "Star@2", "Saw@3"}));
    EXPECT_EQ(single, spread);
}

TYPED_TEST(LevelReaderTest, YIsFlipped) {
    // The root attributes vary with the case because the readers do not take the height to flip
    // against from the same place.
    for (const YFlipCase& c : TypeParam::yFlips()) {
        SCOPED_TRACE(std::string(c.rootAttributes) + " y=" + c.y);
        const auto& records =
            this->read("<Level>" + object(attribute("Tag", "Ball") + attribute("y", c.y)) + "</Level>",
                       c.rootAttributes);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].m_nY, c.flipped);
        TypeParam::records().clear();
    }
}

TYPED_TEST(LevelReaderTest, ObjectTypesFromTags) {
    for (const TagCase& c : TypeParam::tags()) {
        EXPECT_EQ(TypeParam::objectType(c.tag), c.type) << c.tag;
    }
}

TYPED_TEST(LevelReaderTest, PathNamesOfSawsAndMovingPlatforms) {
    // Names are case-sensitive, so "zigzag" is unknown. Unknown and empty names give 0, the same
    // value as Static.
    const std::vector<std::pair<std::string, int>> paths = {
        {"Static", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Diagonal", 3},
        {"Zigzag", 4}, {"zigzag", 0},     {"Nothing", 0},  {"", 0}};
    for (const auto& [name, value] : paths) {
        // Each kind of object has its own attribute and its own field, so one of each is read and
        // checked by index.
        const auto& records =
            this->read("<Level>" + object(attribute("Tag", "Saw") + attribute("Path", name)) +
                       object(attribute("Tag", "W3_MOVINGPLATFORM") + attribute("MovingPlatformPath", name)) +
                       "</Level>");
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].m_nSawPath, value) << name;
        EXPECT_EQ(records[1].m_nMovingPlatformPath, value) << name;
        TypeParam::records().clear();
    }
}

TYPED_TEST(LevelReaderTest, HugeNumbersSaturateAndTextThatIsNoNumberCountsAsAbsent) {
    const std::string huge = "99999999999999999999999";
    const auto& records =
        this->read(R"(<Level><O Tag="Saw" x="5" Distance="12" SawTime="2"/>)"
                   R"(<O Tag="Saw" x="left" Distance="-" SawTime="soon"/>)"
                   "<O Tag=\"Saw\" x=\"" +
                   huge + "\" y=\"-" + huge + "\" Distance=\"-" + huge +
                   "\" SawTime=\"1e999\" MovingPlatformTime=\"-1e300\" FormTime=\"nan\"/></Level>");
    ASSERT_EQ(records.size(), 3u);
    // The first saw set 5, 12 and 2, and the second saw's text holds no numbers, so these
    // remembered values stay.
    const auto& keeps = records[1];
    EXPECT_EQ(keeps.m_nX, 5);
    EXPECT_EQ(keeps.m_nDistance, 12);
    EXPECT_EQ(keeps.m_fSawTime, 2.0f);
    const auto& saturated = records[2];
    EXPECT_EQ(saturated.m_nX, 2147483647);
    EXPECT_EQ(saturated.m_nY, 2147483647);  // 854 - INT_MIN saturates
    // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
    // written as an int literal.
    EXPECT_EQ(saturated.m_nDistance, -2147483647 - 1);
    EXPECT_TRUE(std::isinf(saturated.m_fSawTime) && saturated.m_fSawTime > 0);
    // -1e300 fits a double but not a float, so it becomes minus infinity on the way into the
    // field.
    EXPECT_TRUE(std::isinf(saturated.m_fMovingPlatformTime) && saturated.m_fMovingPlatformTime < 0);
    // NaN is unequal even to itself, so it cannot be checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(saturated.m_fFormTime));
}

TYPED_TEST(LevelReaderTest, ReadsTheCurrentLevelFileAppendsAndTheLoaderEmptiesTheList) {
    engine::FileUtils::getInstance().setResourceRoot(std::string(getenv("QUIBS_FIXTURES")) + "/levels");
    LevelLoader::m_nCurrLevel = TypeParam::kFixtureLevel;
    {
        // The inner block ends the loader's life before the last check, because it is the loader's
        // destruction that empties the list.
        typename TypeParam::Loader loader;
        TypeParam::load(loader, 3);
        EXPECT_EQ(VEXO_WorldSelectionScene::m_nCurrentWorldId, 3);
        TypeParam::expectFixture(TypeParam::records());
        TypeParam::load(loader, 4);  // never empties first
        EXPECT_EQ(VEXO_WorldSelectionScene::m_nCurrentWorldId, 4);
        ASSERT_EQ(TypeParam::records().size(), 4u);
        // Copies the last two of the four records into a list of their own, so the second load
        // passes the same check as the first.
        TypeParam::expectFixture({TypeParam::records().begin() + 2, TypeParam::records().end()});
    }
    EXPECT_TRUE(TypeParam::records().empty());
}

TYPED_TEST(LevelReaderTest, AMissingLevelFileGivesNoObjectsAndOneLine) {
    engine::FileUtils::getInstance().setResourceRoot(std::string(getenv("QUIBS_FIXTURES")) + "/levels");
    LevelLoader::m_nCurrLevel = 99;
    testkit::LogCapture log;
    typename TypeParam::Loader loader;
    TypeParam::load(loader, 1);
    EXPECT_TRUE(TypeParam::records().empty());
    // Counting the bare beginning as well shows that no second complaint about the level file
    // follows the one checked next.
    EXPECT_EQ(log.count("Level file "), 1);
    EXPECT_EQ(log.count("Common/Levels/Level_99.xml cannot be read: the level has no objects"), 1);
}

}  // namespace
}  // namespace levels
