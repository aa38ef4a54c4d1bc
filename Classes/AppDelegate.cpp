#include "AppDelegate.h"

#include "Game/LevelLoader.h"
#include "GameShutdown.h"
#include "LanguageManager.h"
#include "SceneRouting.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_LoadingScene.h"
#include "Screens/VEXO_SplashScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "Services/VEXO_FBScene.h"
#include "VEXO_PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Scene.h"

AppDelegate::~AppDelegate() {
    LanguageManager::destroy();
    engine::AudioEngine::end();
}

int AppDelegate::m_nStartLevel = 0;

namespace {
constexpr int kTiltWorld = 5;
}

bool AppDelegate::setStartLevel(int level) {
    if (level < 1 || level > 100)
        return false;
    m_nStartLevel = level;
    return true;
}

std::string AppDelegate::m_strStartScene;

bool AppDelegate::setStartScene(const std::string& name) {
    if (name != "friends")
        return false;
    m_strStartScene = name;
    return true;
}

engine::Scene* AppDelegate::firstScene() {
    if (m_strStartScene == "friends")
        return VEXO_FBScene::scene();
    if (m_nStartLevel > 0) {
        // What a tap on the level grid sets, and where it goes.
        VEXO_WorldSelectionScene::m_nCurrentWorldId = (m_nStartLevel - 1) / 20 + 1;
        VEXO_LevelSelectionScene::m_nCurrentLevelId = (m_nStartLevel - 1) % 20 + 1;
        LevelLoader::m_nCurrLevel = m_nStartLevel;
        // The grid opens a level before it can be played; a locked level started straight away
        // would otherwise credit its win's score and coins but never store its stars.
        VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
        if (VEXO_PlayerData::isStoredLevel(m_nStartLevel) &&
            player->m_mapLevelStar[m_nStartLevel] == VEXO_PlayerData::kLevelLocked)
            player->m_mapLevelStar[m_nStartLevel] = VEXO_PlayerData::kLevelOpen;
        // No loading screen leads to the tilt world: its scene opens straight away.
        if (VEXO_WorldSelectionScene::m_nCurrentWorldId == kTiltWorld) {
            if (engine::Scene* tilt = SceneRouting::worldScene(kTiltWorld))
                return tilt;
            engine::log("Level %d has no file: the world selection instead", m_nStartLevel);
            return VEXO_WorldSelectionScene::scene();
        }
        return VEXO_LoadingScene::scene();
    }
    return VEXO_SplashScene::scene();
}

bool AppDelegate::applicationDidFinishLaunching() {
    registerGameShutdown();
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
