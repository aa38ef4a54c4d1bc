// The three in-game overlays forward their buttons to their listeners; the level acts on them.
#include <string>

#include "Screens/VEXO_YesNoLayer.h"
#include "world1/WorldOneTestSupport.h"

using namespace world1test;

namespace {

// Writes down every listener call.
struct Recorder : VEXO_IGMLayer::IGMListener,
                  VEXO_GodModeLayer::GodeModeListener,
                  VEXO_YesNoLayer::YesNoListener {
    // One list for all three overlays, so the order of the calls is compared along with their
    // content.
    std::vector<std::string> calls;
    void onPause() override { calls.push_back("onPause"); }
    void onResume() override { calls.push_back("onResume"); }
    void onIGMButtonClick(int tag) override { calls.push_back("igm " + std::to_string(tag)); }
    void onPauseGodMode() override { calls.push_back("onPauseGodMode"); }
    void onResumeGodMode() override { calls.push_back("onResumeGodMode"); }
    void onGodModeButtonClick(int tag) override { calls.push_back("god " + std::to_string(tag)); }
    void onYes() override { calls.push_back("onYes"); }
    void onNo() override { calls.push_back("onNo"); }
};

// The cast is unchecked, so the tag has to belong to a child that really is a MyButton.
MyButton* button(engine::Node* parent, int tag) {
    return static_cast<MyButton*>(parent->getChildByTag(tag));
}

}  // namespace

class Overlays : public WorldOneTest {};

TEST_F(Overlays, EachButtonReachesItsListenerCall) {
    // No level is started in this test, so the sprite frames are loaded by hand before the
    // overlays are created.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/World_1/World_1.plist");
    Recorder recorder;
    VEXO_IGMLayer* pause = VEXO_IGMLayer::create();
    pause->m_pListener = &recorder;
    VEXO_GodModeLayer* god = VEXO_GodModeLayer::create();
    god->m_pListener = &recorder;
    VEXO_YesNoLayer* yesNo = VEXO_YesNoLayer::create();
    yesNo->m_pListener = &recorder;

    // Tag 1 arrives as onResume(), while 2 and 3 are passed on as numbers for the level to
    // interpret.
    for (int tag : {1, 2, 3})
        pause->onClick(button(pause, tag));
    // These buttons carry the tags 5, 6 and 7, and even the close button reports its tag instead
    // of calling onResumeGodMode().
    for (MyButton* b : {god->m_pCloseButton, god->m_pActivateButton, god->m_pBuyButton})
        god->onClick(b);
    for (int tag : {1, 2})
        yesNo->onClick(button(yesNo, tag));
    const std::vector<std::string> expected = {"onResume", "igm 2", "igm 3", "god 5",
                                               "god 6",    "god 7", "onYes", "onNo"};
    EXPECT_EQ(recorder.calls, expected);
    // Releases the overlays while the recorder they point to still exists.
    engine::AutoreleasePool::getInstance().drain();
}

TEST_F(Overlays, BuyingAPowerUpNeedsAThousandCoins) {
    struct Case {
        int coins;
        int countAfter;
        int coinsAfter;
    };
    // 999 is one coin short and changes nothing, 1000 is just enough and leaves 0, and 2500 pays
    // the price once and leaves 1500.
    for (const Case c : {Case{999, 1, 999}, Case{1000, 2, 0}, Case{2500, 2, 1500}}) {
        SCOPED_TRACE(c.coins);
        start(11);
        VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
        player->m_nGodModeCount = 1;
        player->m_nGlobalCoins = c.coins;
        scene()->onGodModeButtonClick(VEXO_GodModeLayer::kBuy);
        EXPECT_EQ(player->m_nGodModeCount, c.countAfter);
        EXPECT_EQ(player->getGlobalCoins(), c.coinsAfter);
        // The labels are compared after a purchase, when they must show the new amounts at once.
        if (c.countAfter == 2) {
            EXPECT_EQ(VEXO_InGameScene::godModeLayer->m_pCoinsLabel->getString(),
                      std::to_string(c.coinsAfter));
            EXPECT_EQ(VEXO_InGameScene::godModeLayer->m_pGodCountLabel->getString(), "2");
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Overlays, ThePauseMenuLeavesForTheLevelGridStoppingTheMusic) {
    start(11);
    scene()->onPause();
    ASSERT_TRUE(engine::Director::getInstance()->isPaused());
    engine::Scene* level = engine::Director::getInstance()->getRunningScene();
    // Cleared after pausing, so the single stop counted below comes from leaving the level.
    audio->clearCalls();
    scene()->onIGMButtonClick(VEXO_IGMLayer::kLevelSelect);
    // The pause has to end with the level, or the level grid would come up in a stopped director.
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(audio->callsStartingWith("stopBackgroundMusic").size(), 1u);
    // The physics world is already gone when the click returns, a frame before the scene itself
    // changes.
    EXPECT_EQ(MyPhysics::myPhysics, nullptr);
    EXPECT_TRUE(logged("\"IGM_LEVEL_SELECT_CLICK\", \"World_1_In Game Menu Level Select\""));
    // The new scene takes over in the next frame, so the running scene is compared after it.
    frame();
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), level);
}
