/*
 * Lets service tests run the social plugin code without a real host. The fake registers one
 * handler per host method name and signature: the key-value handlers share one map, and the
 * recording ones append to one call list that tests compare. The fixture points process-wide
 * singletons at its own host, directory, audio backend and flush counter before each test and lets
 * go of the host and the hook afterwards. Handlers and hook hold pointers into these objects, so
 * the objects must stay in place while installed.
 */
#pragma once
// A fake host for one test: a native runtime whose key-value methods keep an in-memory map and
// whose other VEXO methods record their calls as "name(arg, arg)". Installed into the bridge for
// the test's lifetime, together with a log capture and a fresh writable directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameShutdown.h"
#include "Services/NativeHostRuntime.h"
#include "Services/SocialPluginManager.h"
#include "Services/VEXO_AchievementManager.h"
#include "VEXO_PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

// Must not be copied or moved once built: the registered handlers hold `this`, so those of a copy
// would still work on the original.
class FakeHost {
  public:
    FakeHost() {
        registerStore();
        for (const char* name :
             {"doGooglePlusSignIn", "displayAchievements", "showLeaderBoardForScore", "doFBLogin",
              "doFBLogOut", "doInviteFriends", "showVungleAd", "cacheMoreApps", "showMoreApps", "commit"}) {
            record(name, "()V");
        }
        for (const char* name : {"unlockAchievement", "logScreenName", "cacheNormalAd", "showNormalAd",
                                 "cacheRewardedVideoAd", "showRewardedVideoAd"}) {
            record(name, "(Ljava/lang/String;)V");
        }
        record("setStepForAchievement", "(Ljava/lang/String;I)V");
        record("incrementStepForAchievement", "(Ljava/lang/String;I)V");
        record("updateLeaderboardScore", "(I)V");
        record("logEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        record("logEventValue", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V");
        // Reads the flag at the time of the call, so a test can change signedIn halfway through.
        runtime.registerMethod(SocialPluginManager::kHostClassPath, "isGplusSignedIn", "()Z",
                               [this](const auto&) { return HostValue(signedIn); });
    }

    // Strings come out bare, a 64-bit integer gets an L, and a float gets six decimals and an f:
    // int32 7 is "7", int64 -5 is "-5L" and 0.5f is "0.500000f". The suffixes let a test tell int
    // from long arguments of equal value. Other types give empty text.
    static std::string format(const HostValue& v) {
        if (auto* s = std::get_if<std::string>(&v))
            return *s;
        if (auto* i = std::get_if<int32_t>(&v))
            return std::to_string(*i);
        if (auto* j = std::get_if<int64_t>(&v))
            return std::to_string(*j) + "L";
        if (auto* f = std::get_if<float>(&v))
            return std::to_string(*f) + "f";
        if (auto* b = std::get_if<bool>(&v))
            return *b ? "true" : "false";
        return "";
    }

    void record(const std::string& name, const std::string& signature) {
        // The name is captured by value because the handler outlives this call.
        runtime.registerMethod(SocialPluginManager::kHostClassPath, name, signature,
                               [this, name](const std::vector<HostValue>& args) {
                                   std::string call = name + "(";
                                   for (size_t i = 0; i < args.size(); ++i) {
                                       call += (i ? ", " : "") + format(args[i]);
                                   }
                                   calls.push_back(call + ")");
                                   return HostValue();
                               });
    }

    // Calls recorded so far whose text starts with `prefix`.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        }
        return out;
    }

    NativeHostRuntime runtime;
    // Shared by all three value types, so an integer and a string written under the same key
    // replace each other.
    std::map<std::string, HostValue> store;
    std::vector<std::string> calls;
    std::vector<std::string> setterKeys;  // keys in the order they were written
    bool signedIn = false;

  private:
    void registerStore() {
        const std::string vexo = SocialPluginManager::kHostClassPath;
        // A missing argument or a key that is not a string throws before anything is stored. These
        // calls leave no entry in `calls`; they show only in store and setterKeys.
        auto setter = [this](const std::vector<HostValue>& args) {
            const std::string& key = std::get<std::string>(args.at(0));
            store[key] = args.at(1);
            setterKeys.push_back(key);
            return HostValue();
        };
        runtime.registerMethod(vexo, "setIntegerForKey", "(Ljava/lang/String;I)V", setter);
        runtime.registerMethod(vexo, "setFloatForKey", "(Ljava/lang/String;F)V", setter);
        runtime.registerMethod(vexo, "setStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V", setter);
        auto getter = [this](const std::vector<HostValue>& args) {
            auto it = store.find(std::get<std::string>(args.at(0)));
            // The default is handed back but not stored, so asking for a key never creates it.
            return it == store.end() ? args.at(1) : it->second;
        };
        runtime.registerMethod(vexo, "getIntegerForKey", "(Ljava/lang/String;I)I", getter);
        runtime.registerMethod(vexo, "getFloatForKey", "(Ljava/lang/String;F)F", getter);
        runtime.registerMethod(vexo, "getStringForKey",
                               "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", getter);
    }
};

// Each test gets its own fake host, an empty writable directory, fresh singletons and the log.
class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setWritablePath(directory.path().string() + "/");
        SocialPluginManager::setHostRuntime(&host.runtime);
        SocialPluginManager::bIsFBLoggedIn = false;
        SocialPluginManager::myInfo.clear();
        SocialPluginManager::friendsScoreInfo.clear();
        VEXO_PlayerData::destroyInstance();
        registerGameShutdown();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // Taken before the move, which leaves backend null. The engine then owns the object and
        // audio only borrows it.
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        engine::UserDefault::getInstance().setFlushHook([this] { ++flushes; });
    }

    void TearDown() override {
        // Shutdown runs while the host and the flush hook are still installed, so anything it
        // saves can reach them. Both are cleared next because they point into this fixture, which
        // is about to be destroyed.
        engine::EngineContext::shutdown();
        SocialPluginManager::setHostRuntime(nullptr);
        engine::UserDefault::getInstance().setFlushHook(nullptr);
    }

    bool logged(const std::string& line) const { return log.hasLine(line); }

    testkit::LogCapture log;
    testkit::ScratchDir directory;
    FakeHost host;
    int flushes = 0;
    engine::NullAudioBackend* audio = nullptr;
};
