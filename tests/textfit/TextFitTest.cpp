// Every text the player sees fits where it stands, in all twelve languages: every screen and
// overlay, every in-game HUD and every step of every tutorial is built as the game builds it, and
// each visible label is checked: its text fits its box (not cut, not clipped), its glyphs lie on
// the screen, on the picture it sits on, inside its own button's picture, and off every other
// button; a tutorial's hint also stays off the gesture its hand mimes.
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Game/FTUENode.h"
#include "Game/VEXO_InGameScene.h"
#include "MyButton.h"
#include "SceneRouting.h"
#include "Screens/VEXO_AboutScene.h"
#include "Screens/VEXO_LanguageScene.h"
#include "Screens/VEXO_LoadingScene.h"
#include "Screens/VEXO_MainMenuScene.h"
#include "Screens/VEXO_OptionsScene.h"
#include "Screens/VEXO_ResultScene.h"
#include "Screens/VEXO_SplashScene.h"
#include "Services/SocialPluginManager.h"
#include "engine/scene/Label.h"
#include "menus/MenusTestSupport.h"

using namespace menustest;

namespace {

constexpr float kTolerance = 1.0f;  // antialiased edges

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

bool contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.getMinX() >= outer.getMinX() - kTolerance &&
           inner.getMaxX() <= outer.getMaxX() + kTolerance &&
           inner.getMinY() >= outer.getMinY() - kTolerance && inner.getMaxY() <= outer.getMaxY() + kTolerance;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() - kTolerance && b.getMinX() < a.getMaxX() - kTolerance &&
           a.getMinY() < b.getMaxY() - kTolerance && b.getMinY() < a.getMaxY() - kTolerance;
}

engine::Rect worldRect(const engine::Node* node, const engine::Rect& local) {
    return node->nodeToWorldTransform().applyToRect(local);
}
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return worldRect(node, engine::Rect(0.0f, 0.0f, size.width, size.height));
}

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.getMinX() << ", " << r.getMinY() << ")-(" << r.getMaxX() << ", " << r.getMaxY() << ")";
    return out.str();
}

// The nearest picture the label hangs from (a panel, badge or scrolling card), if any.
const engine::Sprite* pictureBelow(const engine::Node* node) {
    for (node = node->getParent(); node; node = node->getParent()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (sprite && sprite->getTexture() && sprite->getOpacity() > 0)
            return sprite;
    }
    return nullptr;
}

MyButton* buttonOf(const engine::Node* node) {
    for (node = node->getParent(); node; node = node->getParent()) {
        if (auto* button = dynamic_cast<MyButton*>(const_cast<engine::Node*>(node)))
            return button;
    }
    return nullptr;
}

void collect(engine::Node* node, std::vector<engine::LabelTTF*>& labels, std::vector<MyButton*>& buttons) {
    if (!node->isVisible())
        return;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node); label && !label->getString().empty())
        labels.push_back(label);
    if (auto* button = dynamic_cast<MyButton*>(node); button && button->m_pItem)
        buttons.push_back(button);
    for (engine::Node* child : node->getChildren())
        collect(child, labels, buttons);
}

// What is wrong with the texts of the running scene, one line each.
std::vector<std::string> misfits(const std::string& where) {
    std::vector<engine::LabelTTF*> labels;
    std::vector<MyButton*> buttons;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return {where + ": no scene"};
    collect(scene, labels, buttons);
    const engine::Rect screen(0.0f, 0.0f, 480.0f, 854.0f);
    std::vector<std::string> faults;
    for (engine::LabelTTF* label : labels) {
        const engine::Rect ink = worldRect(label, label->getInkRect());
        const std::string what = where + ": \"" + label->getString() + "\" " + describe(ink);
        if (!label->textFits())
            faults.push_back(what + " does not fit its box");
        // Cards of a scrolling strip may stand off the screen, text and all.
        const engine::Sprite* below = pictureBelow(label);
        if (!contains(screen, ink) && (!below || contains(screen, worldBox(below))))
            faults.push_back(what + " runs off the screen");
        // A label placed on a picture (not beside it, like a count next to its icon) stays on it.
        MyButton* own = buttonOf(label);
        auto* picture = dynamic_cast<engine::Sprite*>(label->getParent());
        const bool onPicture = picture && picture == below &&
                               worldBox(picture).containsPoint(label->convertToWorldSpaceAR(engine::Point()));
        if (onPicture && !contains(worldBox(picture), ink))
            faults.push_back(what + " hangs off the picture it sits on " + describe(worldBox(picture)));
        for (MyButton* button : buttons) {
            // Disabled buttons lie under a panel (or are locked levels, which carry only their own number).
            if (!shown(button) || (button != own && !button->m_pItem->isEnabled()))
                continue;
            const engine::Rect face = worldBox(button->m_pItem);
            if (button == own && label == button->m_pLabel && !contains(face, ink))
                faults.push_back(what + " crosses its button's edge " + describe(face));
            if (!own && overlaps(face, ink))
                faults.push_back(what + " lies over a button " + describe(face));
        }
    }
    return faults;
}

// A tutorial hint standing on its hand's gesture (the hand, its ripple, the dotted guide) hides
// what it explains: the hand's section is played through and every part it shows is checked.
std::vector<std::string> hintOverGesture(const std::string& where) {
    constexpr int kGestureFrames = 240;  // four seconds: every section, even at half speed
    FTUENode* tutorial = FTUENode::instance;
    engine::ClipPlayer* hand = tutorial ? tutorial->getHand() : nullptr;
    if (!hand || !shown(hand))
        return {};
    engine::LabelTTF* label = tutorial->getLabel();
    const engine::Rect ink = worldRect(label, label->getInkRect());
    // The pictures on the dark overlay the hand carries (levels 5 and 55) are part of it.
    std::vector<const engine::Node*> parts;
    for (size_t part = 0; engine::Sprite* sprite = hand->getPartSprite(part); ++part)
        parts.push_back(sprite);
    for (engine::Node* child : hand->getChildren()) {
        if (std::find(parts.begin(), parts.end(), child) != parts.end())
            continue;
        for (engine::Node* picture : child->getChildren()) {
            if (shown(picture) && overlaps(ink, worldBox(picture)))
                return {where + ": \"" + label->getString() + "\" " + describe(ink) +
                        " lies over the overlay's picture at " + describe(worldBox(picture))};
        }
    }
    for (int i = 0; i < kGestureFrames; ++i) {
        hand->update(1.0f / 60.0f);
        for (size_t part = 0; engine::Sprite* sprite = hand->getPartSprite(part); ++part) {
            if (!shown(sprite) || sprite->getOpacity() == 0 || !overlaps(ink, worldBox(sprite)))
                continue;
            return {where + ": \"" + label->getString() + "\" " + describe(ink) + " lies over the hand's " +
                    hand->getCurrentSection() + " at " + describe(worldBox(sprite))};
        }
    }
    return {};
}

// The hand stands where the level's build put it, except where the scene moves it in play: onto
// the cradle in level 4, back to the centre after level 41's first step, after the shell in level
// 21's last. Those hands stand elsewhere in this still build, so their gestures are not checked.
bool handStandsAsBuilt(const FTUEStep& step) {
    return step.level != 4 && !(step.level == 41 && step.count > 1) && !(step.level == 21 && step.count == 4);
}

struct Screen {
    const char* name;
    std::function<void()> show;
};

void someProgress() {
    std::string stars(100, '5');
    stars.replace(1, 4, "3218");
    SocialPluginManager::setStringForKey("str", stars);
    SocialPluginManager::setIntegerForKey("l_1", 3370);
    SocialPluginManager::setIntegerForKey("coins", 123456);
    SocialPluginManager::setIntegerForKey("god", 12);
    VEXO_PlayerData::getInstance()->loadGlobalData();
}

void result(int stars, int timeLeft, float after) {
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
    LevelLoader::m_nCurrLevel = 1;
    VEXO_PlayerData::getInstance()->setCurrentStarCount(stars);
    VEXO_PlayerData::getInstance()->setCurrentTimeLeft(timeLeft);
    MenusTest::show(VEXO_ResultScene::scene());
    MenusTest::seconds(after);
}

// A level as the level grid opens it.
void level(int number) {
    VEXO_WorldSelectionScene::m_nCurrentWorldId = (number - 1) / SceneRouting::kLevelsPerWorld + 1;
    VEXO_LevelSelectionScene::m_nCurrentLevelId = (number - 1) % SceneRouting::kLevelsPerWorld + 1;
    LevelLoader::m_nCurrLevel = number;
    engine::Scene* scene = SceneRouting::worldScene(VEXO_WorldSelectionScene::m_nCurrentWorldId);
    if (!scene) {
        // No scene for this world yet: the tutorial alone, on an empty stage.
        scene = engine::Scene::create();
        FTUENode* tutorial = FTUENode::getInstance();
        tutorial->addAnim();
        if (tutorial->getHand())
            tutorial->getHand()->setPosition(engine::Point(240.0f, 427.0f));
        scene->addChild(tutorial, 100);
    }
    MenusTest::show(scene);
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> kScreens = {
        {"splash", [] { MenusTest::show(VEXO_SplashScene::scene()); }},
        {"main menu", [] { MenusTest::show(VEXO_MainMenuScene::scene()); }},
        {"quit panel",
         [] {
             MenusTest::show(VEXO_MainMenuScene::scene());
             MenusTest::back();
         }},
        {"world selection",
         [] {
             someProgress();
             MenusTest::show(VEXO_WorldSelectionScene::scene());
         }},
        {"world selection, coming soon",
         [] {
             MenusTest::show(VEXO_WorldSelectionScene::scene());
             for (int i = 0; i < 3; ++i) {
                 MenusTest::drag(engine::Point(400.0f, 500.0f), engine::Point(150.0f, 500.0f), 10);
                 MenusTest::seconds(0.3f);
             }
         }},
        {"level grid",
         [] {
             someProgress();
             VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
             MenusTest::show(VEXO_LevelSelectionScene::scene());
         }},
        {"loading",
         [] {
             VEXO_WorldSelectionScene::m_nCurrentWorldId = -1;
             MenusTest::show(VEXO_LoadingScene::scene());
         }},
        {"result, counting", [] { result(3, 299, 4.0f); }},
        {"result", [] { result(3, 299, 10.0f); }},
        {"result, new best",
         [] {
             someProgress();
             result(3, 299, 10.0f);
         }},
        {"options", [] { MenusTest::show(VEXO_OptionsScene::scene()); }},
        {"language", [] { MenusTest::show(VEXO_LanguageScene::scene()); }},
        {"about", [] { MenusTest::show(VEXO_AboutScene::scene()); }},
        {"level 1 HUD", [] { level(1); }},
        {"pause menu",
         [] {
             level(2);
             VEXO_InGameScene::layer->onPause();
             MenusTest::frame();
         }},
        {"god-mode panel",
         [] {
             someProgress();
             level(2);
             VEXO_InGameScene::layer->onPauseGodMode();
             MenusTest::frame();
         }},
    };
    return kScreens;
}

const LANGUAGE_LIST::LangType kLanguages[] = {
    LANGUAGE_LIST::ENGLISH,      LANGUAGE_LIST::SPANISH,
    LANGUAGE_LIST::DUTCH,        LANGUAGE_LIST::PORTUGESE,
    LANGUAGE_LIST::BRAZILIAN,    LANGUAGE_LIST::FRENCH,
    LANGUAGE_LIST::ITALIAN,      LANGUAGE_LIST::JAPANESE,
    LANGUAGE_LIST::KOREAN,       LANGUAGE_LIST::SIMPLIFIED_CHINESE,
    LANGUAGE_LIST::TRAD_CHINESE, LANGUAGE_LIST::RUSSIAN,
};

class TextFit : public MenusTest, public ::testing::WithParamInterface<LANGUAGE_LIST::LangType> {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        engine::setLogQuiet(true);
    }
    void TearDown() override {
        engine::setLogQuiet(false);
        MenusTest::TearDown();
    }
    void useLanguage() { LanguageManager::getManager()->loadLanguage(GetParam()); }
    std::string language() const { return LanguageManager::fileForLanguage(GetParam()); }
};

TEST_P(TextFit, EveryScreenAndOverlay) {
    for (const Screen& screen : screens()) {
        resetStage();
        freshStore();
        useLanguage();
        screen.show();
        EXPECT_EQ(misfits(language() + " " + screen.name), std::vector<std::string>());
    }
}

TEST_P(TextFit, EveryTutorialStep) {
    ASSERT_FALSE(FTUENode::steps().empty());
    int levelShown = 0;
    for (const FTUEStep& step : FTUENode::steps()) {
        if (step.level != levelShown) {
            resetStage();
            useLanguage();
            level(step.level);
            levelShown = step.level;
        }
        ASSERT_NE(FTUENode::instance, nullptr) << "level " << step.level;
        FTUENode::instance->showStep(step);
        FTUENode::instance->getLabel()->setVisible(true);
        std::ostringstream where;
        where << language() << " level " << step.level << " step " << step.count;
        EXPECT_EQ(misfits(where.str()), std::vector<std::string>());
        if (handStandsAsBuilt(step)) {
            EXPECT_EQ(hintOverGesture(where.str()), std::vector<std::string>());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TextFit, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LANGUAGE_LIST::LangType>& param) {
                             std::string file = LanguageManager::fileForLanguage(param.param);
                             return file.substr(file.rfind('/') + 1, file.rfind('.') - file.rfind('/') - 1);
                         });

}  // namespace
