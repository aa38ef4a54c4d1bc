#include "AppDelegate.h"

#include "Game/LevelLoader.h"
#include "LanguageManager.h"
#include "VEXO_PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Scene.h"

AppDelegate::~AppDelegate() {
    LanguageManager::destroy();
    engine::AudioEngine::end();
}

engine::Scene* AppDelegate::firstScene() {
    // Until the splash screen exists the launch shows an empty scene.
    return engine::Scene::create();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolution(kDesignWidth, kDesignHeight);
    director->setAnimationInterval(1.0 / 60.0);
    // The first use of the progress store creates and loads it.
    LanguageManager::getManager()->loadLanguage(
        static_cast<LANGUAGE_LIST::LangType>(VEXO_PlayerData::getInstance()->m_nLangID));
    LevelLoader::m_nCurrLevel = 1;
    director->runWithScene(firstScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    engine::AudioEngine::getInstance()->pauseAllEffects();
    engine::NotificationCenter::getInstance()->postNotification("APP_IN_BACKGROUND");
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    engine::AudioEngine::getInstance()->resumeAllEffects();
    engine::NotificationCenter::getInstance()->postNotification("APP_IN_FOREGROUND");
}
