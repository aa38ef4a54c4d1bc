/*
 * Drives a three-flag radio menu through the director's touch dispatcher and checks where the
 * choice, the callbacks and the highlight end up. The fixture builds the menu and runs the scene,
 * and a table of touch steps then covers the ways a gesture can end. Other tests look at the menu
 * in the middle of a gesture, at the touches that reach the layer below, and at handlers called
 * while no touch is being tracked.
 */
#include "CCRadioMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons/ButtonsTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/MenuItem.h"

namespace {

using buttonstest::solidSprite;

// Three 100 x 40 flags A, B, C centred at (90, 400), (240, 400), (390, 400); A is the choice.
class CCRadioMenuTest : public buttonstest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (const char* name : {"A", "B", "C"}) {
            // The callback appends its flag's letter to activated, so the string records both the
            // order and the number of activations; a double one would read "BB".
            engine::MenuItemSprite* item =
                engine::MenuItemSprite::create(solidSprite(100, 40), solidSprite(100, 40), nullptr,
                                               [this, name](engine::Ref*) { activated += name; });
            flags.push_back(item);
        }
        // The null ends the argument list and must stay last.
        radio = CCRadioMenu::create(flags[0], flags[1], flags[2], nullptr);
        flags[0]->setPosition(engine::Point(-150, 0));
        flags[2]->setPosition(engine::Point(150, 0));
        radio->setPosition(engine::Point(240, 400));
        // The menu's choice and the flag's highlight are set by separate calls, so that both start
        // on A.
        radio->setSelectedItem_(flags[0]);
        flags[0]->selected();
        scene->addChild(radio);
        run();
    }
    // Which flags show selected, e.g. "A" or "AB".
    std::string shownSelected() const {
        std::string shown;
        for (size_t i = 0; i < flags.size(); ++i) {
            if (flags[i]->isSelected())
                shown += static_cast<char>('A' + i);
        }
        return shown;
    }
    // Gives the letter of the checked flag, or an empty string when the checked item is none of
    // the three.
    std::string checked() const {
        for (size_t i = 0; i < flags.size(); ++i) {
            if (flags[i] == radio->m_pCheckedItem)
                return std::string(1, static_cast<char>('A' + i));
        }
        return "";
    }
    std::vector<engine::MenuItemSprite*> flags;
    CCRadioMenu* radio = nullptr;
    std::string activated;
};

// Each flag reaches 50 to either side of its centre: A covers x from 40 to 140, B from 190 to 290
// and C from 340 to 440. So 470 misses them all.
constexpr float kA = 90, kB = 240, kC = 390, kOutside = 470, kY = 400;

struct TouchCase {
    const char* name;
    std::vector<std::pair<char, float>> steps;  // 'd'own, 'm'ove, 'u'p, 'c'ancel at an x on y = 400
    const char* checked;
    const char* activated;
    const char* shownSelected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class RadioTouches : public CCRadioMenuTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(RadioTouches, MoveTheChoiceAsTheFingerGoes) {
    for (const auto& [kind, x] : GetParam().steps) {
        switch (kind) {
            case 'd':
                down(x, kY);
                break;
            case 'm':
                move(x, kY);
                break;
            case 'u':
                up(x, kY);
                break;
            default:
                cancel(x, kY);
                break;
        }
    }
    EXPECT_EQ(checked(), GetParam().checked);
    EXPECT_EQ(activated, GetParam().activated);
    EXPECT_EQ(shownSelected(), GetParam().shownSelected);
    // However the gesture ended, the menu must have let go of the touched item and be waiting
    // again, or the next touch would start from a stale state.
    EXPECT_EQ(radio->m_pTouchedItem, nullptr);
    EXPECT_EQ(radio->getState(), engine::Menu::State::Waiting);
    EXPECT_TRUE(log.lines().empty());
}

// The release point matters as well as the last touched flag. In EndOutsideEveryItemStillChooses
// the finger lifts at 470, over nothing, and B, touched last, is chosen. In
// EndOnAnotherItemKeepsTheChoice it lifts over A with no move there first, so the touched flag is
// still B while A lies under the finger: nothing is activated and A remains the choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadioTouches,
    ::testing::Values(
        TouchCase{"TapAnotherFlag", {{'d', kB}, {'u', kB}}, "B", "B", "B"},
        TouchCase{"TapTheChosenFlagAgain", {{'d', kA}, {'u', kA}}, "A", "A", "A"},
        TouchCase{"SlideToAThirdFlag", {{'d', kB}, {'m', kC}, {'u', kC}}, "C", "C", "C"},
        TouchCase{
            "EndOutsideEveryItemStillChooses", {{'d', kB}, {'m', kOutside}, {'u', kOutside}}, "B", "B", "B"},
        TouchCase{"EndOnAnotherItemKeepsTheChoice", {{'d', kB}, {'m', kOutside}, {'u', kA}}, "A", "", "A"},
        TouchCase{"CancelOnAnotherFlag", {{'d', kB}, {'c', kB}}, "A", "", "A"},
        // Selected, then unselected, in this order: the chosen flag ends up shown unselected.
        TouchCase{"CancelOnTheChosenFlag", {{'d', kA}, {'c', kA}}, "A", "", ""},
        TouchCase{
            "TouchBeginningOutsideIsNotClaimed", {{'d', kOutside}, {'m', kB}, {'u', kB}}, "A", "", "A"}),
    [](const ::testing::TestParamInfo<TouchCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(CCRadioMenuTest, HighlightFollowsTheFingerWhileTracking) {
    down(kB, kY);
    EXPECT_EQ(shownSelected(), "B");  // the choice is shown unselected meanwhile
    EXPECT_EQ(radio->m_pTouchedItem, flags[1]);
    move(kOutside, kY);
    EXPECT_EQ(shownSelected(), "B");  // off every item: the last touched one stays lit
    move(kC, kY);
    EXPECT_EQ(shownSelected(), "C");
    EXPECT_EQ(radio->m_pTouchedItem, flags[2]);
    up(kC, kY);
}

// The layer that claims a touch keeps it to the end: the finger goes down beside the flags, so the
// release over B goes to the layer too and not to the menu.
TEST_F(CCRadioMenuTest, UnclaimedTouchGoesToTheLayerBelow) {
    down(kOutside, kY);
    up(kB, kY);
    EXPECT_EQ(probe->began, 1);
    EXPECT_EQ(probe->ended, 1);
}

TEST_F(CCRadioMenuTest, ClaimedTouchIsSwallowedAndASecondTouchIsRefused) {
    down(kB, kY);
    // Touch 1 lands on C while the menu is tracking touch 0, so the menu turns it down and B stays
    // the touched flag.
    director->getTouchDispatcher()->touchesBegan(1, engine::Point(kC, kY));
    EXPECT_EQ(radio->m_pTouchedItem, flags[1]);
    EXPECT_EQ(probe->began, 1);  // only the refused second touch
    up(kB, kY);
    EXPECT_EQ(activated, "B");
}

struct InvalidStateCase {
    const char* name;
    // A pointer to member lets one test body call whichever handler the case names.
    void (CCRadioMenu::*handler)(engine::Touch*);
    const char* text;
};

void PrintTo(const InvalidStateCase& c, std::ostream* os) {
    *os << c.name;
}

class RadioInvalidState : public CCRadioMenuTest, public ::testing::WithParamInterface<InvalidStateCase> {};

// Calls a handler directly, with no touch begun, so the menu is in the wrong state for it. The
// failed assertion must log two lines, its text and then its source position, and return normally.
TEST_P(RadioInvalidState, LogsTheAssertionAndCarriesOn) {
    engine::Touch touch;
    touch.setTouchInfo(0, engine::Point(kC, kY));
    (radio->*GetParam().handler)(&touch);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], std::string("Assert failed: ") + GetParam().text);
    EXPECT_NE(log.lines()[1].find("CCRadioMenu.cpp:"), std::string::npos) << log.lines()[1];
    // Still usable afterwards.
    down(kB, kY);
    up(kB, kY);
    EXPECT_EQ(checked(), "B");
}

INSTANTIATE_TEST_SUITE_P(Handlers, RadioInvalidState,
                         ::testing::Values(InvalidStateCase{"Moved", &CCRadioMenu::touchMoved,
                                                            "[Menu ccTouchMoved] -- invalid state"},
                                           InvalidStateCase{"Ended", &CCRadioMenu::touchEnded,
                                                            "[Menu ccTouchEnded] -- invalid state"},
                                           InvalidStateCase{"Cancelled", &CCRadioMenu::touchCancelled,
                                                            "[Menu ccTouchCancelled] -- invalid state"}),
                         [](const ::testing::TestParamInfo<InvalidStateCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

// Uses no fixture, so the test drains the pool itself at the end.
TEST(CCRadioMenuCreate, TakesTheItemsUpToTheNull) {
    engine::MenuItem* a = engine::MenuItem::create();
    engine::MenuItem* b = engine::MenuItem::create();
    CCRadioMenu* menu = CCRadioMenu::create(a, b, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 2u);
    // Creating a menu chooses nothing: the checked item stays null even when there are items to
    // pick from.
    EXPECT_EQ(menu->m_pCheckedItem, nullptr);
    EXPECT_EQ(CCRadioMenu::create(nullptr)->getChildrenCount(), 0u);
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
