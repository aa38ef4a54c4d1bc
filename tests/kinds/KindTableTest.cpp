// A world's table of object kinds: records built in order by their rows, a stand-in for a type the
// table lacks, the record view of both readers.
#include <string>
#include <vector>

#include "Game/Kinds/KindTable.h"
#include "Game/Kinds/ObjectSprites.h"
#include "Game/LevelLoader.h"
#include "Game/ModuleData.h"
#include "Game/World3Loader.h"
#include "Game/World3Objects.h"
#include "core_node/FrameTest.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

namespace {

// Each scene test writes a small KindTable in place, passes hand-made records to buildObjects and
// reads the result from m_build and from the captured log. The builders made by boxKind note the
// index of each object they build, so a test can see which row handled which record. Reading
// m_build.items shows the sprites themselves, in record order. The ObjectRecordOf tests need no
// scene: they fill one reader's struct and check the ObjectRecord made from it.
class KindTableTest : public engine::testing::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The built sprites become children of this layer, so it has to be set before buildObjects
        // runs.
        m_build.layer = addNode();
    }

    // The tag is derived from the type: type 28 gives "Tag28", the text the expected log line
    // quotes.
    static ObjectRecord record(int index, int type, int x = 0, int y = 0) {
        ObjectRecord object;
        object.index = index;
        object.type = type;
        object.x = x;
        object.y = y;
        object.tag = "Tag" + std::to_string(type);
        return object;
    }

    // A kind whose sprite is a plain 10 x 28 box.
    static KindBuilder boxKind(std::vector<int>* built) {
        // Only the pointer is captured, so the vector has to outlive the table that holds this
        // builder.
        return [built](LevelBuild& build, const ObjectRecord& object) {
            engine::Sprite* box = engine::Sprite::create();
            box->setContentSize(engine::Size(10.0f, 28.0f));
            ObjectSprites::place(build, object, box);
            built->push_back(object.index);
        };
    }

    // Being a member, the capture is in place before SetUp and lasts until after TearDown, so
    // lines from the whole test are counted.
    testkit::LogCapture m_log;
    LevelBuild m_build;
};

}  // namespace

TEST_F(KindTableTest, BuildsEachRecordByItsRowAndAStandInForATypeTheWorldLacks) {
    std::vector<int> stars, saws;
    const KindTable table{"World 9", {{22, boxKind(&stars)}, {33, boxKind(&saws)}}};
    LevelLoader::m_nCurrLevel = 7;
    buildObjects(table, {record(0, 22), record(1, 28), record(2, 33), record(3, 22)}, m_build);

    EXPECT_EQ(stars, (std::vector<int>{0, 3}));
    EXPECT_EQ(saws, (std::vector<int>{2}));
    ASSERT_EQ(m_build.items.size(), 4u);
    const int tags[] = {22, 28, 33, 22};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(m_build.items[i]->getTag(), tags[i]);
    engine::Sprite* standIn = m_build.items[1];
    EXPECT_FALSE(standIn->isVisible());
    EXPECT_EQ(standIn->getParent(), m_build.layer);
    // The whole list is compared, so the three records with a row must log nothing. The 7 comes
    // from LevelLoader::m_nCurrLevel.
    EXPECT_EQ(m_log.lines(),
              (std::vector<std::string>{"Level 7: object 1 (\"Tag28\") is not a World 9 object"}));
}

TEST_F(KindTableTest, EachWorldStatesItsOwnNumbers) {
    std::vector<int> first, second;
    const KindTable worldA{"A", {{32, boxKind(&first)}}};
    const KindTable worldB{"B", {{33, boxKind(&second)}}};
    // Both calls get the same two records. Table A lacks 33 and table B lacks 32, so each call
    // builds one box and logs one line, two in all.
    buildObjects(worldA, {record(0, 32), record(1, 33)}, m_build);
    buildObjects(worldB, {record(0, 32), record(1, 33)}, m_build);
    EXPECT_EQ(first, (std::vector<int>{0}));
    EXPECT_EQ(second, (std::vector<int>{1}));
    EXPECT_EQ(m_log.count("is not a"), 2);
}

TEST_F(KindTableTest, ASpriteSitsWithItsLowerLeftCornerUnderTheRecordsTopLeftCorner) {
    std::vector<int> built;
    buildObjects(KindTable{"World 1", {{21, boxKind(&built)}}}, {record(0, 21, 100, 654)}, m_build);
    engine::Sprite* box = m_build.items.at(0);
    // Records measure y at the top edge and the sprite is placed by its bottom edge, so the box
    // height comes off: 654 - 28 = 626.
    EXPECT_EQ(box->getPosition(), engine::Point(100.0f, 654.0f - 28.0f));
    // With the anchor at (0, 0), the position checked above is the lower left corner itself.
    EXPECT_EQ(box->getAnchorPoint(), engine::Point(0.0f, 0.0f));
    EXPECT_EQ(box->getZOrder(), 2);
}

TEST(ObjectRecordOf, TakesTheFieldsOfTheFirstWorldsReader) {
    ModuleData data;
    data.m_nObjectType = LevelLoader::kSaw;
    data.m_nX = 12;
    data.m_nY = 34;
    data.m_strTag = "Saw";
    data.m_strPngName = "saw";
    data.m_nIsScroll = 1;
    data.m_nFacing = 2;
    data.m_nSawPath = SawPath::Zigzag;
    data.m_nDistance = 300;
    data.m_fSawTime = 2.5f;
    data.m_nMovingPlatformPath = SawPath::Vertical;
    data.m_nMovingPlatformDis = -60;
    data.m_fMovingPlatformTime = 1.5f;
    const ObjectRecord object = objectRecordOf(data, 5);
    EXPECT_EQ(object.index, 5);
    EXPECT_EQ(object.type, LevelLoader::kSaw);
    EXPECT_EQ(object.x, 12);
    EXPECT_EQ(object.y, 34);
    EXPECT_EQ(object.tag, "Saw");
    EXPECT_EQ(object.picture, "saw");
    EXPECT_EQ(object.isScroll, 1);
    EXPECT_EQ(object.facing, 2);
    EXPECT_EQ(object.sawMotion.path, SawPath::Zigzag);
    // The reader holds the distance as a whole number and the record as a float; the sign
    // survives, as the platform's -60 shows.
    EXPECT_EQ(object.sawMotion.distance, 300.0f);
    EXPECT_EQ(object.sawMotion.seconds, 2.5f);
    EXPECT_TRUE(object.sawMotion.moves());
    EXPECT_EQ(object.platformMotion.path, SawPath::Vertical);
    EXPECT_EQ(object.platformMotion.distance, -60.0f);
    EXPECT_EQ(object.platformMotion.seconds, 1.5f);
}

TEST(ObjectRecordOf, TakesTheFieldsOfTheLaterWorldsReader) {
    World3Objects data;
    data.m_nObjectType = World3Loader::kSaw;
    data.m_nX = 47;
    data.m_nY = 100;
    data.m_strPngName = "Rotating_Paltform";
    data.m_nModuleId = 2;
    data.m_nSpoutFacing = 1;
    data.m_nType = 3;
    data.m_nSawPath = SawPath::Static;
    data.m_nDistance = 100;
    // A default object goes first so that the filled one gets index 1, which shows that the index
    // is the position in the list.
    const std::vector<ObjectRecord> objects =
        objectRecordsOf(std::vector<World3Objects>{World3Objects{}, data});
    ASSERT_EQ(objects.size(), 2u);
    const ObjectRecord& object = objects[1];
    EXPECT_EQ(object.index, 1);
    EXPECT_EQ(object.type, World3Loader::kSaw);
    EXPECT_EQ(object.x, 47);
    EXPECT_EQ(object.y, 100);
    EXPECT_EQ(object.picture, "Rotating_Paltform");
    EXPECT_EQ(object.moduleId, 2);
    EXPECT_EQ(object.spoutFacing, 1);
    EXPECT_EQ(object.fileType, 3);
    // A Static path does not move even though its distance is 100.
    EXPECT_FALSE(object.sawMotion.moves());
}
