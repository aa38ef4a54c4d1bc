/*
 * Shows the title picture with its prompt and waits for a touch. init lays out the screen, turns
 * on touches, starts the looping music and asks for the advertisements by placement name. The
 * sprite sheet in the MainMenu folder is loaded here as well, before touchEnded can replace the
 * scene with the main menu. onExit then takes the children down.
 */
#include "Screens/VEXO_SplashScene.h"

#include <string>

#include "LanguageManager.h"
#include "Screens/ScreenCommon.h"
#include "Screens/VEXO_MainMenuScene.h"
#include "Services/SocialPluginManager.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"

engine::Scene* VEXO_SplashScene::scene() {
    return ScreenCommon::sceneWith<VEXO_SplashScene>();
}

bool VEXO_SplashScene::init() {
    if (!engine::Layer::init())
        return false;
    // Must be read before addSplashScreen, which places everything by it.
    m_winSize = engine::Director::getInstance()->getWinSize();
    addSplashScreen();
    setTouchPriority(0);
    setTouchSwallow(true);
    setTouchEnabled(true);

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic("Common/Music/MMM.ogg", true);

    for (const char* placement : {"Main Menu", "Game Screen", "Quit", "Settings"})
        SocialPluginManager::cacheNormalAd(placement);
    for (const char* placement : {"Level Complete", "Pause", "Home Screen"})
        SocialPluginManager::cacheRewardedVideoAd(placement);
    return true;
}

void VEXO_SplashScene::addSplashScreen() {
    SocialPluginManager::logEvent("QUIBS_MENU", "SPLASH_SCREEN", "App Opened");

    m_pTitle = engine::Sprite::create("Common/MainMenu/Quibs.png");
    m_pTitle->setPosition(m_winSize.width * 0.5f, m_winSize.height * 0.5f);
    addChild(m_pTitle);

    // Yellow on the light sky reads poorly: a dark copy just below outlines it, and it blinks along.
    // Long translations shrink to the screen's width.
    const std::string text = LanguageManager::getManager()->getText("TapToContinue");
    // Leaves 20 units free on each side: a window 480 wide gives a box of 440.
    const engine::Size box(m_winSize.width - 40.0f, 56.0f);  // one line
    engine::LabelTTF* prompt =
        engine::LabelTTF::create(text, "fonts/GoodDog Cool.ttf", 40.0f, box, engine::TextAlignment::Center,
                                 engine::VerticalTextAlignment::Center);
    prompt->setColor(engine::Color3B(255, 255, 0));
    prompt->setPosition(m_winSize.width * 0.5f, 100.0f);
    // Passes the prompt's fading on to its child; without it the shadow would stay solid while the
    // yellow text blinks.
    prompt->setCascadeOpacityEnabled(true);
    // As a child of the title, the prompt is placed from the picture's lower-left corner, not the
    // screen's. Centring it by the window's width therefore relies on a picture as wide as the
    // window.
    m_pTitle->addChild(prompt);
    engine::LabelTTF* shadow =
        engine::LabelTTF::create(text, "fonts/GoodDog Cool.ttf", 40.0f, box, engine::TextAlignment::Center,
                                 engine::VerticalTextAlignment::Center);
    shadow->setColor(engine::Color3B(70, 20, 90));
    // Both boxes have the same size, so anchoring the copy at its lower-left corner lays it
    // exactly over the prompt; the position then shifts it 2 right and 3 down. The order of -1
    // draws it behind the yellow text.
    shadow->setAnchorPoint(engine::Point(0.0f, 0.0f));
    shadow->setPosition(2.0f, -3.0f);
    prompt->addChild(shadow, -1);
    prompt->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f))));

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/MainMenu/MainMenu.plist");
}

// Claims the touch, wherever it lands, so that touchEnded is called for it.
bool VEXO_SplashScene::touchBegan(engine::Touch*) {
    return true;
}

void VEXO_SplashScene::touchEnded(engine::Touch*) {
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Button.wav");
    SocialPluginManager::showVungleAd();
    engine::Director::getInstance()->replaceScene(VEXO_MainMenuScene::scene());
}

// The base class runs while the children are still attached, and only then are they removed.
void VEXO_SplashScene::onExit() {
    setTouchEnabled(false);
    engine::Layer::onExit();
    removeAllChildren();
}
