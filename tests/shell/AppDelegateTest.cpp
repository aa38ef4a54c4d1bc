/*
 * Starts the application through AppDelegate as a host would and checks the state it leaves in the
 * director, the texts, the player data and the audio. The fixture installs local services on a
 * scratch folder and a recording audio backend, and launch() then runs the delegate and one frame.
 * Several of the objects involved are singletons, so a second launch inside a test needs them
 * ended first.
 */
#include "AppDelegate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Game/LevelLoader.h"
#include "GameShutdown.h"
#include "LanguageManager.h"
#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "host/services/LocalServices.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace {

// Paths, services and audio must be in place before launch(), because the launch already loads
// player data, texts and the first scene.
class Shell : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(std::getenv("QUIBS_ASSETS"));
        engine::FileUtils::getInstance().setWritablePath(directory.string() + "/");
        services = std::make_unique<host::LocalServices>(directory.string(), false);
        services->install();
        // Player data left by an earlier test would keep its old values; dropping it makes the
        // launch load from the services just installed.
        VEXO_PlayerData::destroyInstance();
        registerGameShutdown();
        // Starts at 0 so that the 1 expected after a launch must have been set by the launch
        // itself.
        LevelLoader::m_nCurrLevel = 0;
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The audio engine takes ownership of the backend; this pointer is kept to read the
        // recorded calls and does not own it.
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    }
    // The application ends first, then the engine's singletons, and the services last, so that
    // they outlive the game objects that use them.
    void TearDown() override {
        application.reset();
        engine::EngineContext::shutdown();
        services.reset();
    }
    // The ASSERT leaves only this helper, not the calling test. The single frame is needed for the
    // scene given to the director to become the running one.
    void launch() {
        application = std::make_unique<AppDelegate>();
        ASSERT_TRUE(application->applicationDidFinishLaunching());
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    testkit::LogCapture capture;
    testkit::ScratchDir scratch;
    // Built from scratch, so it has to be declared after it.
    std::filesystem::path directory = scratch / "data";  // made by the services themselves
    std::unique_ptr<host::LocalServices> services;
    std::unique_ptr<AppDelegate> application;
    engine::NullAudioBackend* audio = nullptr;
};

TEST_F(Shell, LaunchSetsTheDirectorUpAndRunsTheFirstScene) {
    launch();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getWinSize().width, 480.0f);
    EXPECT_EQ(director->getWinSize().height, 854.0f);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(LevelLoader::m_nCurrLevel, 1);
    EXPECT_NE(VEXO_PlayerData::getInstance(), nullptr);
}

TEST_F(Shell, TheFirstLaunchUsesEnglishAndALaterOneTheSavedLanguage) {
    launch();
    EXPECT_EQ(LanguageManager::getManager()->getLanguage(), LANGUAGE_LIST::ENGLISH);
    EXPECT_EQ(LanguageManager::getManager()->getText("TapToContinue"), "Tap to continue");
    // Application, director and player data end here while the services stay installed, so the
    // store survives as it would between two real launches.
    application.reset();
    engine::Director::destroyInstance();
    VEXO_PlayerData::destroyInstance();

    // Must be written before launch(), since the saved language is read when the player data
    // loads.
    SocialPluginManager::setIntegerForKey("langID", LANGUAGE_LIST::FRENCH);
    launch();
    EXPECT_EQ(LanguageManager::getManager()->getText("TapToContinue"), "Touchez pour continuer");
}

// Each observer notes the loop state and the latest audio call at the moment it is notified. That
// proves the order: both are already stopped, or running again, when the game hears of it.
TEST_F(Shell, BackgroundAndForegroundStopAndRestartLoopAndAudioThenNotify) {
    launch();
    std::vector<std::string> seen;
    auto* center = engine::NotificationCenter::getInstance();
    for (const char* name : {"APP_IN_BACKGROUND", "APP_IN_FOREGROUND"}) {
        center->addObserver(this, name, [&, name] {
            seen.push_back(std::string(name) +
                           (engine::Director::getInstance()->isAnimating() ? " animating" : " stopped") +
                           " after " + audio->calls().back());
        });
    }
    // Drops the calls of the launch, so the size 2 below counts just the two pauses, music and
    // effects.
    audio->clearCalls();
    application->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(audio->calls().size(), 2u);
    application->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    ASSERT_EQ(seen.size(), 2u);
    // rfind with position 0 tests for a prefix, so whatever the recorded call has after its name
    // doesn't matter.
    EXPECT_EQ(seen[0].rfind("APP_IN_BACKGROUND stopped after pauseAllEffects", 0), 0u) << seen[0];
    EXPECT_EQ(seen[1].rfind("APP_IN_FOREGROUND animating after resumeAllEffects", 0), 0u) << seen[1];
    EXPECT_EQ(audio->callsStartingWith("pauseBackgroundMusic").size(), 1u);
    EXPECT_EQ(audio->callsStartingWith("resumeBackgroundMusic").size(), 1u);
    // The observers hold references to locals of this test and must be gone before it returns.
    center->removeAllObservers(this);
}

TEST_F(Shell, DestructionEndsTheTextTable) {
    launch();
    ASSERT_NE(LanguageManager::langManager, nullptr);
    // The static pointer is read directly, because getManager() would make a new manager and hide
    // that the old one ended.
    application.reset();
    EXPECT_EQ(LanguageManager::langManager, nullptr);
}

}  // namespace
