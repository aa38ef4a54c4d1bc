/*
 * Shows the language choice as a grid of flags and turns a tap into the game's language. When the
 * screen opens, the stored language number is copied into VEXO_PlayerData and its flag is
 * highlighted. A tap puts the flag's tag there instead, loads the texts, logs the choice and
 * leaves through keyBackClicked, so tap and back key share one exit that saves, flushes and
 * returns to the options. The window size has to be known before the flags are laid out, and the
 * flags must exist before one can be highlighted.
 */
#include "Screens/VEXO_LanguageScene.h"

#include <string>
#include "Screens/ScreenCommon.h"

#include "LanguageManager.h"
#include "Screens/VEXO_OptionsScene.h"
#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {
// One row of the flag table. Row i becomes the menu item with tag i + 1, and onToggleClick finds
// its name again at tag - 1.
struct Flag {
    const char* normal;
    const char* selected;  // also the disabled frame
    const char* name;      // analytics: action NAME + "_CLICK", label NAME
};
// In the order of their tags, which are the language numbers.
constexpr Flag kFlags[VEXO_LanguageScene::kFlagCount] = {
    {"uk-us.png", "uk-us_selected.png", "ENGLISH"},
    {"spain.png", "spain_selected.png", "SPANISH"},
    {"germany.png", "germany_selected.png", "DUTCH"},
    {"portugal.png", "portugal_selected.png", "PORTUGESE"},
    {"brazil.png", "brazil_selected.png", "BRAZILIAN"},
    {"france.png", "france_selected.png", "FRENCH"},
    {"italy.png", "italy_selected.png", "ITALIAN"},
    {"japan.png", "japan_selected.png", "JAPANESE"},
    {"korea.png", "korea_selected.png", "KOREAN"},
    {"chinese-s.png", "chinese-s_selected.png", "SIMPLIFIED_CHINESE"},
    {"chinese-t.png", "chinese-t_selected.png", "TRAD_CHINESE"},
};
constexpr float kColumnX[] = {105.0f, 240.0f, 375.0f};
}  // namespace

engine::Scene* VEXO_LanguageScene::scene() {
    return ScreenCommon::sceneWith<VEXO_LanguageScene>();
}

bool VEXO_LanguageScene::init() {
    if (!engine::Layer::init())
        return false;
    initAll();
    return true;
}

void VEXO_LanguageScene::initAll() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/MainMenu/Flags.plist");
    setKeypadEnabled(true);
    engine::Director* director = engine::Director::getInstance();
    m_winSize = director->getWinSize();
    // The dispatcher is emptied before this layer enables its own touch; the other way round, the
    // layer's registration would be dropped with the rest.
    director->getTouchDispatcher()->removeAllDelegates();
    setTouchPriority(1);
    setTouchSwallow(true);
    setTouchEnabled(true);

    engine::Sprite* background = engine::Sprite::create("Common/MainMenu/Language_BG.png");
    background->setPosition(240.0f, 427.0f);
    addChild(background, 0);

    addFlagsButton();

    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    player->m_nLangID = VEXO_PlayerData::readStoredLanguage();
    // A stored language without a flag (none stored, or the twelfth) shows English as the choice.
    const int shown = player->m_nLangID >= 1 && player->m_nLangID <= kFlagCount ? player->m_nLangID : 1;
    // Tags start at 1 and the array at 0: language 3 is item 2, the German flag.
    engine::MenuItemSprite* chosen = m_pFlagItems[shown - 1];
    m_pRadioMenu->setSelectedItem_(chosen);
    chosen->selected();

    addChild(m_pRadioMenu, 1);
    SocialPluginManager::logScreenName("Language Screen");
}

// Fills m_pFlagItems and m_pRadioMenu but leaves it to initAll to add the menu to the layer, after
// the highlight is set.
void VEXO_LanguageScene::addFlagsButton() {
    std::vector<engine::MenuItem*> items;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i < kFlagCount; ++i) {
        const char* normal = kFlags[i].normal;
        const char* selected = kFlags[i].selected;
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            engine::Sprite::createWithSpriteFrame(frames->spriteFrameByName(normal)),
            engine::Sprite::createWithSpriteFrame(frames->spriteFrameByName(selected)),
            engine::Sprite::createWithSpriteFrame(frames->spriteFrameByName(selected)),
            [this](engine::Ref* sender) { onToggleClick(sender); });
        item->setTag(i + 1);
        // Three flags to a row, filled from the top left. The eighth flag (i = 7) has column 1 and
        // row 2, so x is 240 and y is the window height minus 490.
        item->setPosition(kColumnX[i % 3], m_winSize.height - 250.0f - 120.0f * static_cast<float>(i / 3));
        m_pFlagItems[i] = item;
        items.push_back(item);
    }
    m_pRadioMenu = CCRadioMenu::createWithItems(items);
    m_pRadioMenu->setPosition(0.0f, 0.0f);
}

void VEXO_LanguageScene::onToggleClick(engine::Ref* sender) {
    const engine::Node* item = dynamic_cast<engine::Node*>(sender);
    if (!item || m_bLeaving)
        return;
    const int tag = item->getTag();
    // The tag indexes kFlags below, so a value outside 1 to 11 must stop here.
    if (tag < 1 || tag > kFlagCount)
        return;
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Button.wav");
    // Changes the number in memory; keyBackClicked at the end of this method stores it.
    VEXO_PlayerData::getInstance()->m_nLangID = tag;
    LanguageManager::getManager()->loadLanguage(static_cast<LANGUAGE_LIST::LangType>(tag));
    // Tag 2 is logged as action "SPANISH_CLICK" with label "SPANISH".
    const std::string name = kFlags[tag - 1].name;
    SocialPluginManager::logEvent("QUIBS_LANG", name + "_CLICK", name);
    if (tag != LANGUAGE_LIST::ENGLISH)
        SocialPluginManager::logEvent("QUIBS_LANG_NON_ENGLISH", "NON-ENGLISH_CLICKS", "NON-ENGLISH_SPEAKING");
    keyBackClicked();
}

// Also the last step of a flag tap. With no tap, it saves the number that initAll read from the
// store.
void VEXO_LanguageScene::keyBackClicked() {
    if (m_bLeaving)
        return;
    // Set before the teardown so that a second back key or a late tap cannot save and replace the
    // scene again.
    m_bLeaving = true;
    VEXO_PlayerData::getInstance()->saveLangData();
    engine::UserDefault::getInstance().flush();
    setKeypadEnabled(false);
    setTouchEnabled(false);
    removeAllChildren();
    m_pRadioMenu = nullptr;
    for (engine::MenuItemSprite*& item : m_pFlagItems)
        item = nullptr;
    engine::Director::getInstance()->replaceScene(VEXO_OptionsScene::scene());
}

// Claims the touch; as swallowing is on, it goes no further to receivers behind this layer.
bool VEXO_LanguageScene::touchBegan(engine::Touch*) {
    return true;
}
