#include "Screens/VEXO_AboutScene.h"

#include "Game/TittleQuibsAnimNode.h"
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

struct Credit {
    const char* heading;
    engine::Point position;
    const char* names;
    engine::Point namesOffset;
    bool centreHeading;
    bool centreNames;
};
const Credit kCredits[] = {
    {"Story and Design  \n ", {240.0f, 662.0f}, "The Quibs Team", {80.0f, -10.0f}, false, false},
    {"Programming  \n ", {235.0f, 542.0f}, "Quibs Engineers", {75.0f, -10.0f}, true, true},
    {"Music and Animation \n ", {240.0f, 422.0f}, "Sound & Clip Tools", {90.0f, -10.0f}, true, false},
    {"Art \n ", {240.0f, 332.0f}, "Asset Generator", {30.0f, -10.0f}, true, true},
    {"Powered By\n ", {240.0f, 242.0f}, "Quibs Engine + Box2D", {60.0f, -10.0f}, true, false},
};

engine::LabelTTF* creditLabel(const char* text, bool centred, const engine::Color3B& colour) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(text, kFont, 30.0f, engine::Size(),
                                 centred ? engine::TextAlignment::Center : engine::TextAlignment::Left);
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

    for (const Credit& credit : kCredits) {
        engine::LabelTTF* heading = creditLabel(credit.heading, credit.centreHeading, kHeadingColour);
        heading->setPosition(credit.position);
        addChild(heading);
        engine::LabelTTF* names = creditLabel(credit.names, credit.centreNames, kNameColour);
        // The names hang from their bottom edge into the heading's blank second line, so a tall
        // font cannot push them into the next heading.
        names->setAnchorPoint(engine::Point(0.5f, 0.0f));
        names->setPosition(credit.namesOffset);
        heading->addChild(names);
    }

    TittleQuibsAnimNode* title = TittleQuibsAnimNode::create();
    title->addAnim();
    title->setPosition(m_winSize.width * 0.5f, 785.0f);
    title->setScale(0.75f);
    addChild(title, 1);
    engine::LabelTTF* version = engine::LabelTTF::create("Version 2.1", kFont, 30.0f);
    version->setColor(kNameColour);
    version->setScale(1.3f);
    version->setPosition(80.0f, -80.0f);
    title->addChild(version);

    VEXO_AchievementManager::getInstance()->updateAcheivement(ACH_GIVE_THE_CREDIT);

    setTouchPriority(0);
    setTouchSwallow(true);
    setTouchEnabled(true);
    SocialPluginManager::logScreenName("About Section Screen");
    return true;
}

bool VEXO_AboutScene::touchBegan(engine::Touch*) {
    return true;
}

void VEXO_AboutScene::keyBackClicked() {
    removeAll();
    engine::Director::getInstance()->replaceScene(VEXO_OptionsScene::scene());
}

void VEXO_AboutScene::removeAll() {
    if (m_bRemoved)
        return;
    m_bRemoved = true;
    setKeypadEnabled(false);
    setTouchEnabled(false);
    removeAllChildren();
}

void VEXO_AboutScene::onExit() {
    engine::Layer::onExit();
    removeAll();
}
