/*
 * Checks a button that is itself a menu holding one item, with a label on that item: how it is put
 * together, who owns it, when it counts as pressed and which picture it shows. The fixture places
 * one in a running scene, and taps travel through the director's dispatcher to the listener's
 * onClick. The listener keeps the pointers it is given, so tests can count presses and tell which
 * button sent them.
 */
#include "MyButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "buttons/ButtonsTestSupport.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using buttonstest::solidSprite;

class Clicks : public MyButton::ButtonListener {
  public:
    void onClick(MyButton* button) override { pressed.push_back(button); }
    std::vector<MyButton*> pressed;
};

class MyButtonTest : public buttonstest::SceneTest {
  protected:
    // A 120 x 60 button centred at (240, 400), tagged 2, as a screen builds one.
    void SetUp() override {
        SceneTest::SetUp();
        button = new MyButton(solidSprite(120, 60), solidSprite(120, 60), solidSprite(120, 60));
        button->m_pListener = &clicks;
        button->setPosition(engine::Point(240, 400));
        button->setTag(2);
        scene->addChild(button, 5);
        run();
    }
    MyButton* button = nullptr;
    Clicks clicks;
};

TEST_F(MyButtonTest, IsAOneItemMenuWithItsLabelAtThePictureCentre) {
    ASSERT_NE(button->m_pItem, nullptr);
    EXPECT_EQ(button->getChildrenCount(), 1u);
    EXPECT_EQ(button->m_pItem->getParent(), button);
    ASSERT_NE(button->m_pLabel, nullptr);
    EXPECT_EQ(button->m_pLabel->getParent(), button->m_pItem);
    EXPECT_EQ(button->m_pLabel->getZOrder(), 5);
    // Half of the 120 x 60 picture, measured in the item's own coordinates.
    EXPECT_EQ(button->m_pLabel->getPosition(), engine::Point(60, 30));
    EXPECT_EQ(button->m_pLabel->getString(), "");
    EXPECT_EQ(button->m_pLabel->getFontName(), "fonts/GoodDog Cool.ttf");
    EXPECT_EQ(button->m_pLabel->getFontSize(), 30.0f);
    EXPECT_EQ(button->getTouchPriority(), engine::kMenuHandlerPriority);
}

TEST_F(MyButtonTest, ComesBackFromItsConstructorAutoreleased) {
    // The new button's only reference belongs to the pool, so the caller must not release it. The
    // parent's reference makes two, and the drain leaves one.
    MyButton* fresh = new MyButton(solidSprite(10, 10), solidSprite(10, 10), solidSprite(10, 10));
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(fresh));
    scene->addChild(fresh);
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(fresh->getReferenceCount(), 1u);  // the parent's
}

TEST_F(MyButtonTest, PressReportsTheButtonToItsListenerAndSwallowsTheTouch) {
    down(250, 410);
    up(250, 410);
    ASSERT_EQ(clicks.pressed.size(), 1u);
    EXPECT_EQ(clicks.pressed[0], button);
    EXPECT_EQ(clicks.pressed[0]->getTag(), 2);
    EXPECT_EQ(probe->began, 0);
}

TEST_F(MyButtonTest, ReleasingOffTheButtonDoesNotPress) {
    down(240, 400);
    // The right edge is at 240 + 60 = 300, so 400 is well outside.
    up(400, 400);
    EXPECT_TRUE(clicks.pressed.empty());
}

TEST_F(MyButtonTest, DisabledButtonShowsItsThirdPictureAndIgnoresTouches) {
    button->m_pItem->setEnabled(false);
    EXPECT_TRUE(button->m_pItem->getDisabledImage()->isVisible());
    down(240, 400);
    up(240, 400);
    EXPECT_TRUE(clicks.pressed.empty());
    // A disabled button does not claim the touch, so it falls through to the layer below.
    EXPECT_EQ(probe->began, 1);
}

TEST_F(MyButtonTest, SelectedPictureGivenTwiceServesAsTheDisabledOne) {
    // One sprite is given for both roles, yet the button must end up with a separate disabled
    // sprite of the same size.
    engine::Sprite* selected = solidSprite(80, 30);
    MyButton* twice = new MyButton(solidSprite(80, 30), selected, selected);
    scene->addChild(twice);
    EXPECT_EQ(twice->m_pItem->getSelectedImage(), selected);
    ASSERT_NE(twice->m_pItem->getDisabledImage(), nullptr);
    EXPECT_NE(twice->m_pItem->getDisabledImage(), selected);
    EXPECT_EQ(twice->m_pItem->getDisabledImage()->getContentSize(), engine::Size(80, 30));
    // A screen swapping the pressed picture later leaves the disabled one intact.
    twice->m_pItem->setSelectedImage(solidSprite(80, 30));
    // Frees whatever only the pool still held, so a disabled picture that relied on the replaced
    // sprite would fail below.
    engine::AutoreleasePool::getInstance().drain();
    twice->m_pItem->setEnabled(false);
    EXPECT_TRUE(twice->m_pItem->getDisabledImage()->isVisible());
}

TEST_F(MyButtonTest, SetTextSetsTheWordsAndTheColour) {
    button->setText("Play", engine::Color3B(10, 20, 30));
    EXPECT_EQ(button->m_pLabel->getString(), "Play");
    EXPECT_EQ(button->m_pLabel->getColor(), engine::Color3B(10, 20, 30));
}

TEST_F(MyButtonTest, PressWithoutAListenerLogsInsteadOfCrashing) {
    button->m_pListener = nullptr;
    down(240, 400);
    up(240, 400);
    // Counts this exact line only, so other log output does not matter; the 2 is the tag given in
    // SetUp.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "MyButton 2 pressed without a listener"), 1);
}

}  // namespace
