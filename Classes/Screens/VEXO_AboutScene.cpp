/*
 * Builds the whole credits screen once in init() and tears it down once in removeAll(). Headings
 * and the version come from LanguageManager in the current language, while the names are fixed
 * texts. The back key leads to a new options scene. Both that key and onExit() reach removeAll(),
 * and m_bRemoved makes the second call do nothing.
 */
#include "Screens/VEXO_AboutScene.h"

#include "Game/TittleQuibsAnimNode.h"
#include "LanguageManager.h"
#include "Screens/ScreenCommon.h"
#include "Screens/VEXO_OptionsScene.h"
#include "Services/AchievementIds.h"
#include "Services/SocialPluginManager.h"
#include "Services/VEXO_AchievementManager.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {
const char* const kFont = "fonts/GoodDog Cool.ttf";
const engine::Color3B kHeadingColour(175, 100, 0);
const engine::Color3B kNameColour(255, 100, 0);

// One block of the credits: headingKey is looked up in the language table, names is shown as
// written, and position places the heading, with the names following it as its child.
struct Credit {
    const char* headingKey;
    engine::Point position;
    const char* names;
};
// Each heading is its text over a blank line; the names hang centred into that blank line.
const Credit kCredits[] = {
    {"ABOUT_STORY_DESIGN", {240.0f, 662.0f}, "The Quibs Team"},
    {"ABOUT_PROGRAMMING", {240.0f, 542.0f}, "Quibs Engineers"},
    {"ABOUT_MUSIC_ANIMATION", {240.0f, 422.0f}, "Sound & Clip Tools"},
    {"ABOUT_ART", {240.0f, 332.0f}, "Asset Generator"},
    {"ABOUT_POWERED_BY", {240.0f, 242.0f}, "Quibs Engine + Box2D"},
};
// The panel's inner width, less a margin: long headings shrink to it.
constexpr float kTextWidth = 340.0f;

// Headings, names and the version share this font, size and box width, so they centre on the same
// column and differ only in colour.
engine::LabelTTF* creditLabel(const std::string& text, const engine::Color3B& colour) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, 30.0f, engine::Size(kTextWidth, 0.0f),
                                                       engine::TextAlignment::Center);
    label->setColor(colour);
    return label;
}
}  // namespace

engine::Scene* VEXO_AboutScene::scene() {
    return ScreenCommon::sceneWith<VEXO_AboutScene>();
}

bool VEXO_AboutScene::init() {
    if (!engine::Layer::init())
        return false;
    setKeypadEnabled(true);
    m_winSize = engine::Director::getInstance()->getWinSize();
    SocialPluginManager::logEvent("QUIBS_MENU", "ABOUT_SECTION_CLICK", "ABOUT_SECTION");

    engine::Sprite* background = engine::Sprite::create("Common/MainMenu/MainMenu_BG.png");
    background->setPosition(240.0f, 427.0f);
    addChild(background, 0);
    engine::Sprite* panel = engine::Sprite::create("Common/About_Panel1.png");
    panel->setPosition(240.0f, 427.0f);
    addChild(panel, 0);

    LanguageManager* texts = LanguageManager::getManager();
    for (const Credit& credit : kCredits) {
        // The line break and space add the second line that the names are laid over. If the key
        // has no text, getText() answers the key, so the heading shows that instead.
        engine::LabelTTF* heading = creditLabel(texts->getText(credit.headingKey) + "\n ", kHeadingColour);
        heading->setPosition(credit.position);
        addChild(heading);
        engine::LabelTTF* names = creditLabel(credit.names, kNameColour);
        // The names hang from their bottom edge into the heading's blank second line, so a tall
        // font cannot push them into the next heading.
        names->setAnchorPoint(engine::Point(0.5f, 0.0f));
        // The position is relative to the heading, not the screen: half its width centres the
        // names, and -10 puts their bottom edge 10 units below the heading's own.
        names->setPosition(engine::Point(heading->getContentSize().width * 0.5f, -10.0f));
        heading->addChild(names);
    }

    TittleQuibsAnimNode* title = TittleQuibsAnimNode::create();
    title->addAnim();
    // The title stands 123 units above the first heading, which is at 662.
    title->setPosition(m_winSize.width * 0.5f, 785.0f);
    title->setScale(0.75f);
    addChild(title, 1);
    // Under the last credit, inside the panel: between the title and the panel there is no room.
    engine::LabelTTF* version = creditLabel(texts->getTextWith("ABOUT_VERSION", "2.1"), kNameColour);
    // 72 units below the last heading, at 242.
    version->setPosition(240.0f, 170.0f);
    addChild(version, 1);

    VEXO_AchievementManager::getInstance()->updateAcheivement(ACH_GIVE_THE_CREDIT);

    setTouchPriority(0);
    // Together with touchBegan() answering true, this makes the screen claim the touches it
    // receives and keep them from whatever lies beneath.
    setTouchSwallow(true);
    setTouchEnabled(true);
    SocialPluginManager::logScreenName("About Section Screen");
    return true;
}

bool VEXO_AboutScene::touchBegan(engine::Touch*) {
    return true;
}

void VEXO_AboutScene::keyBackClicked() {
    // Input is switched off and the children are dropped before the scene is replaced, so a second
    // back press finds the keypad already disabled.
    removeAll();
    engine::Director::getInstance()->replaceScene(VEXO_OptionsScene::scene());
}

void VEXO_AboutScene::removeAll() {
    // The flag is never cleared, so a layer that has exited once stays empty; scene() makes a new
    // layer for each visit.
    if (m_bRemoved)
        return;
    m_bRemoved = true;
    setKeypadEnabled(false);
    setTouchEnabled(false);
    removeAllChildren();
}

void VEXO_AboutScene::onExit() {
    // The base class exits first, while the children are still attached; removeAll() then drops
    // them.
    engine::Layer::onExit();
    removeAll();
}
