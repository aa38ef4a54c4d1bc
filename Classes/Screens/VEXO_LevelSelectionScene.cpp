/*
 * Builds the twenty level buttons of the chosen world from the stored progress and starts the
 * level that is tapped. The stored star codes are loaded first, then the buttons are made locked
 * and afterwards opened one by one according to their codes. A tap passes the choice on through
 * two statics, the level within its world and the level number across the worlds, before the
 * loading screen replaces this one. Leaving by tap, by back key or by a scene change from
 * elsewhere ends in removeAll, which does its work once.
 */
#include "Screens/VEXO_LevelSelectionScene.h"

#include <string>
#include "Screens/ScreenCommon.h"

#include "Game/LevelLoader.h"
#include "Screens/VEXO_LoadingScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/SpriteFrameCache.h"

int VEXO_LevelSelectionScene::m_nCurrentLevelId = 0;

namespace {
const engine::Color3B kYellow(255, 255, 0);
constexpr float kNumberSize = 50.0f;
// The first level of each world the menus lead to.
constexpr int kFirstLevels[] = {1, 21, 41};

engine::Sprite* frame(const char* name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

// Shows the button's number again: "%d" of its level, yellow, size 50.
void setNumber(MyButton* button, int number) {
    button->setText(std::to_string(number).c_str(), kYellow);
    button->m_pLabel->setFontSize(kNumberSize);
}

// Moves the label from where it stands now, so two calls with nothing resetting the position in
// between add up.
void raiseNumber(MyButton* button, float by) {
    button->m_pLabel->setPositionY(button->m_pLabel->getPositionY() + by);
}

// Replaces the normal and pressed pictures; the locked one given at construction stays.
void setPictures(MyButton* button, const char* normal, const char* pressed) {
    button->m_pItem->setNormalImage(frame(normal));
    button->m_pItem->setSelectedImage(frame(pressed));
}
}  // namespace

engine::Scene* VEXO_LevelSelectionScene::scene() {
    return ScreenCommon::sceneWith<VEXO_LevelSelectionScene>();
}

bool VEXO_LevelSelectionScene::init() {
    if (!engine::Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    m_visibleSize = director->getVisibleSize();
    m_visibleOrigin = director->getVisibleOrigin();
    // The buttons are made from frame names, so the sheet has to be loaded before initAll.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "Common/Level_Selection/Level_Selection.plist");
    setKeypadEnabled(true);
    m_nCurrentLevelId = kLevelsPerWorld;
    initAll();
    return true;
}

void VEXO_LevelSelectionScene::initAll() {
    // Every visit shows what is stored, not what changed in memory since.
    VEXO_PlayerData::getInstance()->loadGlobalData();
    m_pBackground = engine::Sprite::create("Common/Level_Selection/Level_Selection_BG.png");
    m_pBackground->setPosition(m_visibleSize.width * 0.5f, m_visibleSize.height * 0.5f);
    addChild(m_pBackground, 0);

    setTouchPriority(0);
    setTouchSwallow(true);
    setTouchEnabled(true);
    addLevelButtons();

    ScreenCommon::playMenuMusicIfSilent();
    SocialPluginManager::logScreenName("Level Selection Screen");
}

// Works in two passes: the first creates twenty disabled, numbered buttons, the second looks up
// the code of each level and enables those that may be played.
void VEXO_LevelSelectionScene::addLevelButtons() {
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int k = 4 * row + column;
            MyButton* button = new MyButton(frame("Button_normal_vacnt.png"),
                                            frame("Button_onpress_vacant.png"), frame("Button_locked.png"));
            // The tag counts from 0 while the printed number counts from 1; onClick adds the 1
            // back.
            button->setTag(k);
            button->m_pListener = this;
            // The grid fills row by row from the top. Button k = 6 is in row 1, column 2, so it
            // stands at x 292, y 580 and shows the number 7.
            button->setPosition(90.0f + 101.0f * column, 700.0f - 120.0f * row);
            button->m_pItem->setEnabled(false);
            setNumber(button, k + 1);
            raiseNumber(button, 10.0f);
            addChild(button);
            m_pLevelButtons[k] = button;
        }
    }

    // A reference to the player's own map, so opening the first levels below changes the progress
    // in memory; this method does not store it. Indexing a std::map also adds an absent level with
    // code 0, which the switch below treats as open.
    std::map<int32_t, int32_t>& stars = VEXO_PlayerData::getInstance()->m_mapLevelStar;
    for (int level : kFirstLevels) {
        if (stars[level] == VEXO_PlayerData::kLevelLocked)
            stars[level] = VEXO_PlayerData::kLevelOpen;
    }

    const int world = VEXO_WorldSelectionScene::m_nCurrentWorldId;
    for (int n = 1; n <= kLevelsPerWorld; ++n) {
        // Levels are numbered through the worlds: button 5 of world 2 is level 25.
        const int level = (world - 1) * kLevelsPerWorld + n;
        MyButton* button = m_pLevelButtons[n - 1];
        // Outside the stored levels (no world chosen) a button stays locked.
        const int code = VEXO_PlayerData::isStoredLevel(level) ? stars[level] : VEXO_PlayerData::kLevelLocked;
        // A break leads to the line that enables the button, while the continue in the default
        // case skips it. A code without a case of its own therefore counts as locked.
        switch (code) {
            case 0:
            // Played without a star and not yet played look the same: the blank picture from the
            // first pass stays.
            case VEXO_PlayerData::kLevelOpen:
                setNumber(button, n);
                raiseNumber(button, 10.0f);
                break;
            case 1:
                setPictures(button, "Button_normal_1star.png", "Button_onpress_1star.png");
                setNumber(button, n);
                raiseNumber(button, 10.0f);
                break;
            case 2:
                setPictures(button, "Button_normal_2star.png", "Button_onpress_2star.png");
                setNumber(button, n);
                break;
            case 3:
                setPictures(button, "Button_normal_3star.png", "Button_onpress_3star.png");
                setNumber(button, n);
                break;
            default:
                button->m_pItem->setEnabled(false);
                continue;
        }
        button->m_pItem->setEnabled(true);
    }
}

// Called by a button through m_pListener. The tag is read first, because removeAll takes the
// buttons off the layer.
void VEXO_LevelSelectionScene::onClick(MyButton* button) {
    const int n = button->getTag() + 1;
    m_nCurrentLevelId = n;
    const int world = VEXO_WorldSelectionScene::m_nCurrentWorldId;
    SocialPluginManager::logEvent("QUIBS_WORLDS", "WORLD_" + std::to_string(world),
                                  "LEVEL_NO_" + std::to_string(n));
    // The same sum as in addLevelButtons, written differently: world 3, button 7 gives 60 + 7 - 20
    // = 47.
    LevelLoader::m_nCurrLevel = world * kLevelsPerWorld + n - kLevelsPerWorld;
    removeAll();
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Button.wav");
    engine::Director::getInstance()->replaceScene(VEXO_LoadingScene::scene());
}

// Goes back without touching LevelLoader, so the level set there by an earlier tap stays.
void VEXO_LevelSelectionScene::keyBackClicked() {
    removeAll();
    engine::Director::getInstance()->replaceScene(VEXO_WorldSelectionScene::scene());
}

bool VEXO_LevelSelectionScene::touchBegan(engine::Touch* touch) {
    m_ptLastTouch = touch->getLocation();
    return true;
}

void VEXO_LevelSelectionScene::touchMoved(engine::Touch* touch) {
    m_ptLastTouch = touch->getLocation();
}

// Runs on a tap or the back key and again from onExit when the scene is replaced; the flag turns
// the second call into a no-op. Nothing resets the flag, so a layer that has been cleared is not
// used again: scene() creates a new one.
void VEXO_LevelSelectionScene::removeAll() {
    if (m_bRemoved)
        return;
    m_bRemoved = true;
    setKeypadEnabled(false);
    setTouchEnabled(false);
    removeAllChildren();
    m_pBackground = nullptr;
    // The buttons are no longer children of this layer, so the pointers to them must not outlive
    // this call.
    for (MyButton*& button : m_pLevelButtons)
        button = nullptr;
}

// Covers exits that did not come through onClick or keyBackClicked.
void VEXO_LevelSelectionScene::onExit() {
    engine::Layer::onExit();
    removeAll();
}
