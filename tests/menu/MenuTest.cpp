// Menus in a running scene, touched through the director's touch dispatcher.
#include "engine/scene/Menu.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/ProbeLayer.h"
#include "support/TestSprites.h"

using namespace engine;

namespace {

using testkit::ProbeLayer;
using testkit::solidSprite;

// The probe layer has the default priority 0 and counts the touches that get past the menu. The
// scene owns the nodes, and the pointers here are plain: they are valid from SetUp until the
// director is destroyed.
class MenuTest : public ::testing::Test {
  public:
    void SetUp() override {
        // Needed because the table test calls SetUp again on the same object, which would
        // otherwise keep the activations of the case before.
        activations.clear();
        director = Director::getInstance();
        scene = Scene::create();
        probe = ProbeLayer::create();
        probe->setTouchEnabled(true);
        scene->addChild(probe);
        // An item 100 x 40 centred at (240, 400) in the design area.
        item = MenuItemSprite::create(solidSprite(100, 40), solidSprite(100, 40), solidSprite(100, 40),
                                      [this](Ref* sender) { activations.push_back(sender); });
        menu = Menu::create(item);
        menu->setPosition(Point(240, 400));
        scene->addChild(menu);
        director->runWithScene(scene);
        // One frame lets the scene start running before a test sends its first touch.
        director->mainLoop(1.0f / 60.0f);
    }
    void TearDown() override { Director::destroyInstance(); }

    void down(float x, float y) { director->getTouchDispatcher()->touchesBegan(0, Point(x, y)); }
    void move(float x, float y) { director->getTouchDispatcher()->touchesMoved(0, Point(x, y)); }
    void up(float x, float y) { director->getTouchDispatcher()->touchesEnded(0, Point(x, y)); }

    Director* director = nullptr;
    Scene* scene = nullptr;
    ProbeLayer* probe = nullptr;
    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
    std::vector<Ref*> activations;
};

}  // namespace

// Each case changes one thing about the item, the menu or the scene, then sends a whole touch and
// checks who received it.
TEST_F(MenuTest, ClaimsOnlyTouchesThatBeginOnAnEnabledVisibleItem) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> setUp;
        Point point;
        bool claimed;
    };
    // The item covers x 190 to 290 and y 380 to 420. (290, 420) is its very corner, which still
    // counts as inside, while x = 295 is 5 past the edge.
    const Case cases[] = {
        {"on the item", nullptr, Point(240, 400), true},
        {"on the item's edge", nullptr, Point(290, 420), true},
        {"beside the item", nullptr, Point(295, 400), false},
        {"disabled item", [](MenuTest& t) { t.item->setEnabled(false); }, Point(240, 400), false},
        {"hidden item", [](MenuTest& t) { t.item->setVisible(false); }, Point(240, 400), false},
        {"disabled menu", [](MenuTest& t) { t.menu->setEnabled(false); }, Point(240, 400), false},
        {"hidden menu", [](MenuTest& t) { t.menu->setVisible(false); }, Point(240, 400), false},
        {"hidden parent", [](MenuTest& t) { t.scene->setVisible(false); }, Point(240, 400), false},
        {"touch switched off", [](MenuTest& t) { t.menu->setTouchEnabled(false); }, Point(240, 400), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new scene, so a menu hidden or disabled by one cannot affect the next.
        // The teardown comes first because the test framework has already called SetUp once.
        TearDown();
        SetUp();
        if (c.setUp)
            c.setUp(*this);
        down(c.point.x, c.point.y);
        // Claiming a touch and showing the item pressed have to go together, so both are compared
        // with the same flag.
        EXPECT_EQ(menu->getState() == Menu::State::TrackingTouch, c.claimed);
        EXPECT_EQ(item->isSelected(), c.claimed);
        // The menu swallows what it claims; the layer below gets everything else.
        EXPECT_EQ(probe->began, c.claimed ? 0 : 1);
        // The touch is ended in unclaimed cases too, which shows that a release over the item does
        // nothing for a touch the menu did not claim.
        up(c.point.x, c.point.y);
        EXPECT_EQ(activations.size(), c.claimed ? 1u : 0u);
    }
}

TEST_F(MenuTest, ShowsTheItemSelectedOnlyWhileTheFingerIsOnIt) {
    down(240, 400);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Sliding off deselects the item but the menu keeps tracking the touch, which is why sliding
    // back selects it again.
    move(400, 400);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    move(250, 410);
    EXPECT_TRUE(item->isSelected());
    up(250, 410);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    ASSERT_EQ(activations.size(), 1u);
    // The callback receives the item itself as its sender, not the menu.
    EXPECT_EQ(activations[0], item);
}

TEST_F(MenuTest, ActivatesOnlyWhenTheTouchEndsOnTheItem) {
    down(240, 400);
    move(260, 400);
    // The last move was still on the item, so it is the point where the touch ends that decides,
    // not the last one seen while moving.
    up(400, 100);
    EXPECT_TRUE(activations.empty());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);

    // A touch that begins beside the item and slides onto it belongs to someone else.
    down(400, 100);
    move(240, 400);
    up(240, 400);
    EXPECT_TRUE(activations.empty());
    EXPECT_FALSE(item->isSelected());

    // A cancelled touch activates nothing.
    down(240, 400);
    // The cancel comes at a point on the item, where an ordinary release would have activated it.
    director->getTouchDispatcher()->touchesCancelled(0, Point(240, 400));
    EXPECT_TRUE(activations.empty());
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTest, TakesTouchesBeforeLayersButAfterHigherPriorities) {
    ProbeLayer* cover = ProbeLayer::create();
    // Lower numbers are served first: -200 comes before the menu's -128, so the cover takes the
    // touch and the menu sees nothing of it.
    cover->setTouchPriority(-200);
    cover->setTouchEnabled(true);
    scene->addChild(cover);
    down(240, 400);
    up(240, 400);
    EXPECT_EQ(cover->began, 1);
    EXPECT_TRUE(activations.empty());

    // The cover has to stop listening first, or it would take the second touch as well.
    cover->setTouchEnabled(false);
    menu->setTouchPriority(10);  // now below the probe layer (priority 0)
    down(240, 400);
    up(240, 400);
    // The count is 1, not 2: the first touch stopped at the cover, and this one reaches the probe
    // before the menu and stays there.
    EXPECT_EQ(probe->began, 1);
    EXPECT_TRUE(activations.empty());
    EXPECT_EQ(menu->getTouchPriority(), 10);
    EXPECT_EQ(kMenuHandlerPriority, -128);
}

// The callback runs while the menu is still handling the end of the touch, so the menu has to
// finish that work after being removed from its parent.
TEST_F(MenuTest, ACallbackMayTearTheMenuDown) {
    item->setCallback([this](Ref* sender) {
        activations.push_back(sender);
        menu->removeFromParent();
        director->replaceScene(Scene::create());
    });
    down(240, 400);
    up(240, 400);
    EXPECT_EQ(activations.size(), 1u);
    // The frame puts the empty scene in place. The second tap then finds no menu, and the count
    // stays at 1.
    director->mainLoop(1.0f / 60.0f);
    down(240, 400);
    up(240, 400);
    EXPECT_EQ(activations.size(), 1u);
}

TEST_F(MenuTest, LeavingTheSceneWhileTrackingForgetsTheTouch) {
    down(240, 400);
    // Removal gives up the scene's hold on the menu; without this reference the checks below could
    // read a destroyed object.
    RefPtr<Menu> keep(menu);
    menu->removeFromParent();
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    EXPECT_FALSE(item->isSelected());
    // The release arrives after the menu has left, and must not activate an item for a touch
    // already forgotten.
    up(240, 400);
    EXPECT_TRUE(activations.empty());
    EXPECT_FALSE(director->getTouchDispatcher()->isRegistered(menu));
}

TEST_F(MenuTest, LooksItemsUpInTheMenusOwnSpace) {
    MenuItem* second = MenuItem::create();
    second->setContentSize(Size(20, 20));
    second->setPosition(Point(100, 0));
    menu->addChild(second);
    menu->setScale(2.0f);  // items now cover twice the size around the menu's position
    // At scale 2 a distance of 95 is 47.5 in the menu's own space, inside the item's half width of
    // 50. Without the conversion the point would miss.
    EXPECT_EQ(menu->itemForPoint(Point(240 + 95, 400)), item);
    // The second item is centred 200 to the right with a half size of 20 on screen, so 15 above
    // its centre is still a hit.
    EXPECT_EQ(menu->itemForPoint(Point(240 + 200, 400 + 15)), second);
    // 150 is 75 in the menu's space, in the gap between the first item's edge at 50 and the
    // second's at 90.
    EXPECT_EQ(menu->itemForPoint(Point(240 + 150, 400)), nullptr);
    second->setEnabled(false);
    EXPECT_EQ(menu->itemForPoint(Point(240 + 200, 400)), nullptr);
}

// Objects made outside a running director wait in the pool; give them back after each test.
class MenuItemTest : public ::testing::Test {
  protected:
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

// Being disabled outranks being pressed, and an item with no disabled picture falls back to the
// normal one.
TEST_F(MenuItemTest, ShowsThePictureOfItsState) {
    struct Case {
        const char* name;
        bool withDisabled;
        bool enabled;
        bool selected;
        int shown;  // 0 normal, 1 selected, 2 disabled
    };
    const Case cases[] = {
        {"idle", true, true, false, 0},
        {"pressed", true, true, true, 1},
        {"disabled", true, false, false, 2},
        {"disabled while pressed", true, false, true, 2},
        {"disabled without a picture for it", false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* images[] = {solidSprite(10, 10), solidSprite(10, 10),
                          c.withDisabled ? solidSprite(10, 10) : nullptr};
        MenuItemSprite* item = MenuItemSprite::create(images[0], images[1], images[2]);
        // The state is set before selected() is called, so pressing an item that is already
        // disabled must not bring up the pressed picture.
        item->setEnabled(c.enabled);
        if (c.selected)
            item->selected();
        for (int i = 0; i < 3; ++i) {
            // A slot without a picture is null and has nothing to check.
            if (images[i]) {
                EXPECT_EQ(images[i]->isVisible(), i == c.shown) << "picture " << i;
            }
        }
    }
}

TEST_F(MenuItemTest, ReplacingAPictureKeepsOneChildPerSlot) {
    MenuItemSprite* item = MenuItemSprite::create(solidSprite(10, 10), solidSprite(10, 10));
    item->setNormalImage(solidSprite(30, 12));
    item->setSelectedImage(solidSprite(30, 12));
    // Two children, not four: the replaced pictures have left the item.
    EXPECT_EQ(item->getChildrenCount(), 2u);
    // The item takes its size from the new normal picture, so the area that can be touched changes
    // with it.
    EXPECT_EQ(item->getContentSize().width, 30);
    EXPECT_EQ(item->getContentSize().height, 12);
    // A new pressed picture has to start hidden, since the item is not pressed.
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
}

TEST_F(MenuItemTest, ADisabledItemDoesNotRunItsCallback) {
    int runs = 0;
    MenuItem* item = MenuItem::create([&](Ref*) { ++runs; });
    item->activate();
    item->setEnabled(false);
    item->activate();
    // The first activation ran the callback and the second, on the disabled item, did not.
    EXPECT_EQ(runs, 1);
}

TEST_F(MenuItemTest, FadingTheMenuFadesTheItemsPictures) {
    MenuItemSprite* item = MenuItemSprite::create(solidSprite(10, 10), solidSprite(10, 10));
    Menu* menu = Menu::create(item);
    menu->setOpacity(128);
    const std::vector<NullRenderer::DrawnQuad> quads = testkit::drawnQuads(*menu);
    // The item holds two pictures, but the pressed one is hidden and draws nothing.
    ASSERT_EQ(quads.size(), 1u);
    // The opacity passes from the menu through the item to the picture, two levels down, and ends
    // up in the vertex alpha.
    EXPECT_EQ(quads[0].quad.bl.color.a, 128);
}

TEST_F(MenuItemTest, ImageItemsTakeFramesAndFilesByName) {
    RefPtr<Texture2D> sheet(Texture2D::createWithImage(Image(64, 32, Color4B(255, 255, 255, 255))));
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(sheet.get(), Rect(0, 0, 40, 20)),
                                                    "menuTest/normal.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(sheet.get(), Rect(0, 20, 40, 12)),
                                                    "menuTest/pressed.png");
    // A leading # makes the name a sprite frame from the cache; without it the name is a file
    // path.
    MenuItemImage* item = MenuItemImage::create("#menuTest/normal.png", "#menuTest/pressed.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize().width, 40);
    // The two frames differ in height, 20 and 12, so this shows that the normal one sets the
    // item's size.
    EXPECT_EQ(item->getContentSize().height, 20);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 2u);

    // A missing picture still makes an item that can be pressed (the sprite shows its placeholder).
    testkit::LogCapture log;
    // Empty names leave their slots without a picture, while a name that cannot be loaded still
    // fills its slot and writes to the log.
    MenuItemImage* missing = MenuItemImage::create("no/such/picture.png", "", "");
    ASSERT_NE(missing, nullptr);
    EXPECT_NE(missing->getNormalImage(), nullptr);
    EXPECT_EQ(missing->getSelectedImage(), nullptr);
    EXPECT_FALSE(log.lines().empty());
}
