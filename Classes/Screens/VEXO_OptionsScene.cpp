/*
 * Builds the settings screen: two rotary dials for music and effects volume and a column of text
 * buttons for language, achievements, leaderboards and about. The dials start from the volumes in
 * VEXO_PlayerData, and valueChanged passes each change both to the audio engine and back to the
 * player data, so the effect is heard at once. The back key then writes these values to the store.
 * Screens opened from here replace this one, and coming back builds it anew, which is how the
 * texts follow a changed language.
 */
#include "Screens/VEXO_OptionsScene.h"

#include "LanguageManager.h"
#include "Screens/ScreenCommon.h"
#include "Screens/VEXO_AboutScene.h"
#include "Screens/VEXO_LanguageScene.h"
#include "Screens/VEXO_MainMenuScene.h"
#include "Services/SocialPluginManager.h"
#include "Services/VEXO_AchievementManager.h"
#include "VEXO_PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {
// One row of the button column. The row's place in kButtons is also its place in m_pButtons, while
// onClick tells the buttons apart by tag.
struct TextButton {
    int tag;
    float y;
    const char* textKey;
    const char* iconFrame;  // null: no icon
};
constexpr TextButton kButtons[] = {
    {VEXO_OptionsScene::kLanguageTag, 540.0f, "Language", nullptr},
    {VEXO_OptionsScene::kAchievementsTag, 440.0f, "Achievements", "games_achievements_green.png"},
    {VEXO_OptionsScene::kLeaderboardsTag, 340.0f, "Leaderboards", "games_leaderboards_green.png"},
    {VEXO_OptionsScene::kAboutTag, 240.0f, "About", nullptr},
};
// Long texts (several languages) would run under the icon: the text takes the room right of it,
// made smaller when it needs more.
void fitRightOfIcon(MyButton* button, const engine::Sprite* icon) {
    constexpr float kMargin = 18.0f;
    // With an icon 60 wide centred at x 50, the room for the text starts at 50 + 30 + 4 = 84. On a
    // button 300 wide it ends at 282.
    const float left = icon->getPositionX() + icon->getContentSize().width * 0.5f + 4.0f;
    const float right = button->m_pItem->getContentSize().width - kMargin;
    engine::LabelTTF* label = button->m_pLabel;
    const float width = label->getContentSize().width;
    // An empty text has no width to fit and keeps its position.
    if (width <= 0.0f)
        return;
    // Shrinks but does not enlarge: in a room of 198 a text 264 wide is scaled to 0.75, while one
    // 150 wide keeps its size.
    if (width > right - left)
        label->setScale((right - left) / width);
    // Centres the text in the room, at 183 in the example, whether or not it was scaled.
    label->setPositionX((left + right) * 0.5f);
}
}  // namespace

engine::Scene* VEXO_OptionsScene::scene() {
    return ScreenCommon::sceneWith<VEXO_OptionsScene>();
}

bool VEXO_OptionsScene::init() {
    if (!engine::Layer::init())
        return false;
    initAll();
    return true;
}

// Needs the sheet before the text buttons and the player data before the dials. The volumes are
// taken from memory and not read from the store again.
void VEXO_OptionsScene::initAll() {
    engine::Director* director = engine::Director::getInstance();
    m_winSize = director->getWinSize();
    // Drops the touch receivers of earlier screens; it has to come before this layer and its
    // controls enable their own touch.
    director->getTouchDispatcher()->removeAllDelegates();
    setTouchPriority(1);
    setTouchSwallow(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // The button frames live in the main menu's sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/MainMenu/MainMenu.plist");

    m_pBackground = engine::Sprite::create("Common/MainMenu/MainMenu_BG.png");
    m_pBackground->setPosition(m_winSize.width * 0.5f, m_winSize.height * 0.5f);
    addChild(m_pBackground, 0);

    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    // Describes one dial for the loop below; control is the address of the member that receives
    // the finished dial.
    struct Dial {
        engine::RotaryControl** control;
        int tag;
        float x;
        const char* icon;
        float value;
    };
    const Dial dials[] = {{&m_pMusicDial, kMusicDialTag, 96.0f, "Common/music.png", player->m_fMusicVol},
                          {&m_pSfxDial, kSfxDialTag, 384.0f, "Common/Sound.png", player->m_fSfxVol}};
    for (const Dial& dial : dials) {
        engine::RotaryControl* control =
            engine::RotaryControl::create("Common/potentiometerTrack.png", "Common/potentiometerProgress.png",
                                          "Common/potentiometerButton.png");
        // Registered with this layer as the owner, which is the key removeAll uses to take the
        // handler off again.
        control->addHandler(
            this, [this](engine::Ref* sender, engine::ControlEvent event) { valueChanged(sender, event); },
            engine::ControlEvent::ValueChanged);
        // valueChanged tells music from effects by this tag, so it must be set before setValue can
        // report a change. The member pointers are still null at that point.
        control->setTag(dial.tag);
        engine::Sprite* icon = engine::Sprite::create(dial.icon);
        const engine::Size size = control->getContentSize();
        icon->setPosition(size.width * 0.5f, size.height * 0.5f);
        // The icon is a child of the dial, centred on it and drawn above its parts, so it moves
        // with the dial.
        control->addChild(icon, 20);
        control->setPosition(dial.x, 650.0f);
        addChild(control, 1);
        control->setEnabled(true);
        control->setValue(dial.value);
        // Applied once even when the value did not change (setValue reports changes only).
        valueChanged(control, engine::ControlEvent::ValueChanged);
        *dial.control = control;
    }

    LanguageManager* texts = LanguageManager::getManager();
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const TextButton& entry = kButtons[i];
        MyButton* button = new MyButton(engine::Sprite::createWithSpriteFrameName("Text_Btn_Normal.png"),
                                        engine::Sprite::createWithSpriteFrameName("Text_Btn_Select.png"),
                                        engine::Sprite::createWithSpriteFrameName("Text_Btn_Select.png"));
        button->m_pListener = this;
        button->setTag(entry.tag);
        // The text is fetched in the current language when the button is made; a later language
        // change does not reach a button that already exists.
        button->setText(texts->getText(entry.textKey).c_str(), engine::Color3B(255, 255, 0));
        if (entry.iconFrame) {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(entry.iconFrame);
            icon->setPosition(50.0f, 40.0f);
            // Attached to the menu item inside the button, so its position counts from the item's
            // corner. fitRightOfIcon needs both the icon's position and the label's text in place.
            button->m_pItem->addChild(icon);
            fitRightOfIcon(button, icon);
        }
        button->setPosition(240.0f, entry.y);
        addChild(button, 1);
        m_pButtons[i] = button;
    }

    SocialPluginManager::logScreenName("Settings Menu Screen");
    SocialPluginManager::showVungleAd();
}

// Runs for a turn of a dial and once per dial from initAll. It keeps the volume in memory;
// keyBackClicked stores it. A sender that is not a dial is ignored.
void VEXO_OptionsScene::valueChanged(engine::Ref* sender, engine::ControlEvent) {
    engine::RotaryControl* control = dynamic_cast<engine::RotaryControl*>(sender);
    if (!control)
        return;
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (control->getTag() == kMusicDialTag) {
        audio->setBackgroundMusicVolume(control->getValue());
        player->m_fMusicVol = control->getValue();
    } else if (control->getTag() == kSfxDialTag) {
        audio->setEffectsVolume(control->getValue());
        player->m_fSfxVol = control->getValue();
    }
}

// Language and about clear this screen before the next scene is made. Achievements and
// leaderboards leave it standing, so its pointers stay valid. The volumes are not stored on any of
// these paths.
void VEXO_OptionsScene::onClick(MyButton* button) {
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Button.wav");
    engine::Director* director = engine::Director::getInstance();
    switch (button->getTag()) {
        case kLanguageTag:
            removeAll();
            director->replaceScene(VEXO_LanguageScene::scene());
            break;
        // The braces give the local achievement manager a scope of its own; it is destroyed when
        // the case ends.
        case kAchievementsTag: {
            SocialPluginManager::logEvent("QUIBS_MENU", "ACHIEVEMENTS_CLICK", "Achievements Clicked");
            VEXO_AchievementManager achievements;  // its own, not the shared one
            achievements.updateWithoutSave();
            engine::log("In Betweeeeeennnnnnnn");
            SocialPluginManager::displayAchievements();
            engine::log("displayAchievements Called");
            break;
        }
        case kLeaderboardsTag:
            // The current coin total is sent as the score before the board is asked for.
            SocialPluginManager::updateLeaderboardScore(VEXO_PlayerData::getInstance()->getGlobalCoins());
            SocialPluginManager::logEvent("QUIBS_MENU", "LEADERBOARDS_CLICK", "Leaderboards Clicked");
            SocialPluginManager::showLeaderBoardForScore();
            break;
        case kAboutTag:
            removeAll();
            director->replaceScene(VEXO_AboutScene::scene());
            break;
        default:
            break;
    }
}

// The way out that stores the volumes. They are read from VEXO_PlayerData, not from the dials, so
// clearing the screen first loses nothing.
void VEXO_OptionsScene::keyBackClicked() {
    removeAll();
    VEXO_PlayerData::getInstance()->saveMusicData();
    engine::UserDefault::getInstance().flush();
    engine::Director::getInstance()->replaceScene(VEXO_MainMenuScene::scene());
}

bool VEXO_OptionsScene::touchBegan(engine::Touch*) {
    return true;
}

// Has no guard flag: a second call finds null dials and no children. It empties the whole touch
// dispatcher, not just this layer's entry, so it has to run before the next scene registers its
// touch.
void VEXO_OptionsScene::removeAll() {
    setKeypadEnabled(false);
    engine::Director::getInstance()->getTouchDispatcher()->removeAllDelegates();
    setTouchEnabled(false);
    // The handlers capture this layer, so they are taken off while the dials are still its
    // children and the pointers are valid.
    for (engine::RotaryControl* dial : {m_pMusicDial, m_pSfxDial}) {
        if (dial)
            dial->removeHandlers(this);
    }
    removeAllChildren();
    m_pMusicDial = m_pSfxDial = nullptr;
    m_pBackground = nullptr;
    // Together with the resets above, this leaves no member pointing at a removed child.
    for (MyButton*& button : m_pButtons)
        button = nullptr;
}
