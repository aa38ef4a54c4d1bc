#include "Screens/VEXO_SplashScene.h"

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

    engine::LabelTTF* prompt = engine::LabelTTF::create(
        LanguageManager::getManager()->getText("TapToContinue"), "fonts/GoodDog Cool.ttf", 40.0f);
    prompt->setColor(engine::Color3B(255, 255, 0));
    prompt->setPosition(m_winSize.width * 0.5f, 100.0f);
    m_pTitle->addChild(prompt);
    prompt->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f))));

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/MainMenu/MainMenu.plist");
}

bool VEXO_SplashScene::touchBegan(engine::Touch*) {
    return true;
}

void VEXO_SplashScene::touchEnded(engine::Touch*) {
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Button.wav");
    SocialPluginManager::showVungleAd();
    engine::Director::getInstance()->replaceScene(VEXO_MainMenuScene::scene());
}

void VEXO_SplashScene::onExit() {
    setTouchEnabled(false);
    engine::Layer::onExit();
    removeAllChildren();
}
