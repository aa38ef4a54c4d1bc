/*
 * Checks the bridge between game and host in both directions. Outbound, a static call on the
 * manager must arrive at the fake host with the right name and arguments, and a getter whose
 * method cannot be resolved or answers with the wrong type must give zero. Inbound, the tests play
 * the host by calling the completion callbacks themselves, then look at login state,
 * notifications, coins, stored keys, flush count and log. Tests that install a runtime of their
 * own bypass the fake host's map and call list.
 */
#include <functional>

#include "FakeHost.h"

namespace {

using Services = ServicesTest;

struct OutboundCase {
    const char* what;
    std::function<void()> call;
    const char* expected;  // as recorded by the fake host
};

// The fake is signed out here, yet the achievement calls arrive, so the manager itself does not
// hold them back. Some names differ between the sides: doFBSignIn ends up at doFBLogin. The event
// value -5 must arrive as the 64-bit -5L; zero extension would give 4294967291L.
TEST_F(Services, EveryOutboundCallReachesItsHostMethod) {
    const OutboundCase cases[] = {
        {"sign in", [] { SocialPluginManager::doGooglePlusSignIn(); }, "doGooglePlusSignIn()"},
        {"achievements", [] { SocialPluginManager::displayAchievements(); }, "displayAchievements()"},
        {"unlock", [] { SocialPluginManager::unlockAchievement("CgkIid"); }, "unlockAchievement(CgkIid)"},
        {"set step", [] { SocialPluginManager::setStepForAchievement("a", 7); },
         "setStepForAchievement(a, 7)"},
        {"increment", [] { SocialPluginManager::incrementStepForAchievement("a", 2); },
         "incrementStepForAchievement(a, 2)"},
        {"leaderboard", [] { SocialPluginManager::updateLeaderboardScore(-3); },
         "updateLeaderboardScore(-3)"},
        {"show board", [] { SocialPluginManager::showLeaderBoardForScore(); }, "showLeaderBoardForScore()"},
        {"fb login", [] { SocialPluginManager::doFBSignIn(); }, "doFBLogin()"},
        {"fb logout", [] { SocialPluginManager::doFBSignOut(); }, "doFBLogOut()"},
        {"invite", [] { SocialPluginManager::inviteFriends(); }, "doInviteFriends()"},
        {"event", [] { SocialPluginManager::logEvent("QUIBS_MENU", "SPLASH_SCREEN", "App Opened"); },
         "logEvent(QUIBS_MENU, SPLASH_SCREEN, App Opened)"},
        {"event value sign-extends", [] { SocialPluginManager::logEvent("c", "a", "l", -5); },
         "logEventValue(c, a, l, -5L)"},
        {"screen", [] { SocialPluginManager::logScreenName("Main Menu Screen"); },
         "logScreenName(Main Menu Screen)"},
        {"cache ad", [] { SocialPluginManager::cacheNormalAd("Quit"); }, "cacheNormalAd(Quit)"},
        {"show ad", [] { SocialPluginManager::showNormalAd("Quit"); }, "showNormalAd(Quit)"},
        {"cache video", [] { SocialPluginManager::cacheRewardedVideoAd("Pause"); },
         "cacheRewardedVideoAd(Pause)"},
        {"show video", [] { SocialPluginManager::showRewardedVideoAd("Pause"); },
         "showRewardedVideoAd(Pause)"},
        {"vungle", [] { SocialPluginManager::showVungleAd(); }, "showVungleAd()"},
        {"cache apps", [] { SocialPluginManager::cacheMoreApps(); }, "cacheMoreApps()"},
        {"show apps", [] { SocialPluginManager::showMoreApps(); }, "showMoreApps()"},
        {"commit", [] { SocialPluginManager::commit(); }, "commit()"},
    };
    for (const OutboundCase& c : cases) {
        // Clearing first and comparing the whole vector proves that a call leaves exactly one
        // record, not just that the expected one is among others.
        host.calls.clear();
        c.call();
        EXPECT_EQ(host.calls, std::vector<std::string>{c.expected}) << c.what;
    }
}

TEST_F(Services, KeyValueCallsStoreAndAnswerTheDefaultForNeverStoredKeys) {
    EXPECT_EQ(SocialPluginManager::getIntegerForKey("coins", 100), 100);
    EXPECT_FLOAT_EQ(SocialPluginManager::getFloatForKey("musicVol", 0.5f), 0.5f);
    EXPECT_EQ(SocialPluginManager::getStringForKey("str", "x"), "x");
    SocialPluginManager::setIntegerForKey("coins", 7);
    SocialPluginManager::setFloatForKey("musicVol", 0.25f);
    SocialPluginManager::setStringForKey("str", "äöü 🎉");
    // The defaults differ from the stored values, so 7 can only come from the map and not from the
    // fallback 100.
    EXPECT_EQ(SocialPluginManager::getIntegerForKey("coins", 100), 7);
    EXPECT_FLOAT_EQ(SocialPluginManager::getFloatForKey("musicVol", 0.5f), 0.25f);
    EXPECT_EQ(SocialPluginManager::getStringForKey("str", ""), "äöü 🎉");
    EXPECT_TRUE(logged("Getting Int Key: 7"));
}

// A missing method is not treated like a missing key: the caller's default of 100 is ignored and
// the answer is 0, 0.0f, empty text or false.
TEST_F(Services, UnresolvableMethodsDoNothingAndGettersAnswerZero) {
    NativeHostRuntime empty;
    // The casts give both entries the one type that the braced list needs. An empty runtime and no
    // runtime at all must behave alike.
    for (HostRuntime* runtime : {static_cast<HostRuntime*>(&empty), static_cast<HostRuntime*>(nullptr)}) {
        SocialPluginManager::setHostRuntime(runtime);
        SocialPluginManager::setIntegerForKey("coins", 5);
        SocialPluginManager::showVungleAd();
        EXPECT_EQ(SocialPluginManager::getIntegerForKey("coins", 100), 0);
        EXPECT_EQ(SocialPluginManager::getFloatForKey("musicVol", 0.5f), 0.0f);
        EXPECT_EQ(SocialPluginManager::getStringForKey("str", "default"), "");
        EXPECT_FALSE(SocialPluginManager::isGplusSignedIn());
    }
    // The fixture's host was not installed during the loop, so the coins write must not have
    // reached it.
    EXPECT_TRUE(host.store.empty());
    EXPECT_TRUE(logged("Getting Int Key: 0"));
}

// Two near misses: the right class with another signature, and the right signature on another
// class. Either would answer 42, so the 0 shows that both must match.
TEST_F(Services, AMethodRegisteredWithAnotherSignatureIsUnresolved) {
    NativeHostRuntime runtime;
    runtime.registerMethod(SocialPluginManager::kHostClassPath, "getIntegerForKey", "(Ljava/lang/String;)I",
                           [](const auto&) { return HostValue(int32_t(42)); });
    runtime.registerMethod("com/other/Host", "getIntegerForKey", "(Ljava/lang/String;I)I",
                           [](const auto&) { return HostValue(int32_t(42)); });
    SocialPluginManager::setHostRuntime(&runtime);
    EXPECT_EQ(SocialPluginManager::getIntegerForKey("coins", 100), 0);
}

// No conversion takes place: the text "12" is not parsed as a number, and the integer 1 is not
// taken as true.
TEST_F(Services, AnAnswerOfTheWrongTypeCountsAsZero) {
    NativeHostRuntime runtime;
    runtime.registerMethod(SocialPluginManager::kHostClassPath, "getIntegerForKey", "(Ljava/lang/String;I)I",
                           [](const auto&) { return HostValue(std::string("12")); });
    runtime.registerMethod(SocialPluginManager::kHostClassPath, "isGplusSignedIn", "()Z",
                           [](const auto&) { return HostValue(int32_t(1)); });
    SocialPluginManager::setHostRuntime(&runtime);
    EXPECT_EQ(SocialPluginManager::getIntegerForKey("coins", 100), 0);
    EXPECT_FALSE(SocialPluginManager::isGplusSignedIn());
}

TEST_F(Services, LoginStoresBothTextsAndASecondLoginReplacesThem) {
    std::vector<std::string> posted;
    // The observer reads myInfo while being notified. The collected texts therefore show that the
    // new text was in place when fb1 arrived, and that the first login was announced before the
    // second replaced it.
    engine::NotificationCenter::getInstance()->addObserver(
        this, "fb1", [&] { posted.push_back("fb1 " + SocialPluginManager::myInfo); });
    SocialPluginManager::onFBLoginCompleted("{\"name\":\"A\"}", "[1]");
    EXPECT_TRUE(SocialPluginManager::isFBLoggedIn());
    EXPECT_EQ(SocialPluginManager::myInfo, "{\"name\":\"A\"}");
    EXPECT_EQ(SocialPluginManager::friendsScoreInfo, "[1]");
    EXPECT_TRUE(logged("JNI FB Login Done callback 1: {\"name\":\"A\"}"));
    EXPECT_TRUE(logged("JNI FB Login Done callback 2: [1]"));
    SocialPluginManager::onFBLoginCompleted("B", "[2]");
    EXPECT_EQ(SocialPluginManager::myInfo, "B");
    EXPECT_EQ(SocialPluginManager::friendsScoreInfo, "[2]");
    EXPECT_EQ(posted, (std::vector<std::string>{"fb1 {\"name\":\"A\"}", "fb1 B"}));
}

// After a logout only the flag tells whether someone is logged in; myInfo still holds the last
// user's text.
TEST_F(Services, LogoutClearsTheLoginButKeepsTheTexts) {
    int logouts = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, "fb2", [&] { ++logouts; });
    SocialPluginManager::onFBLoginCompleted("me", "friends");
    SocialPluginManager::onFBLogoutCompleted();
    EXPECT_FALSE(SocialPluginManager::isFBLoggedIn());
    EXPECT_EQ(SocialPluginManager::myInfo, "me");
    SocialPluginManager::onFBLogoutCompleted();  // not logged in: still posts
    EXPECT_FALSE(SocialPluginManager::isFBLoggedIn());
    EXPECT_EQ(logouts, 2);
}

TEST_F(Services, RewardedVideoAddsCoinsSavesAndFlushes) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    // Creating the player data may itself write keys or flush, so both records are reset to count
    // only what the callback causes.
    host.setterKeys.clear();
    flushes = 0;
    SocialPluginManager::onRewardedVideoCompleted("Level Complete", 25);
    EXPECT_TRUE(logged("Congrats for watching : Level Complete, 25"));
    // Player data starts with 100 coins, so 100 + 25 = 125 must show both in memory and in the
    // host's store.
    EXPECT_EQ(data->getGlobalCoins(), 125);
    EXPECT_EQ(std::get<int32_t>(host.store["coins"]), 125);
    EXPECT_EQ(flushes, 1);

    host.setterKeys.clear();
    SocialPluginManager::onRewardedVideoCompleted("Pause", 0);
    EXPECT_EQ(host.setterKeys.back(), "str");  // saved even though nothing changed
    EXPECT_EQ(flushes, 2);
}

// 100 + INT32_MAX does not fit in 32 bits, so the total is held at INT32_MAX. Adding 1 more leaves
// it there, and the store gets the same limit.
TEST_F(Services, RewardedVideoAmountsSaturateInsteadOfOverflowing) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    SocialPluginManager::onRewardedVideoCompleted("Level Complete", INT32_MAX);
    EXPECT_EQ(data->getGlobalCoins(), INT32_MAX);
    SocialPluginManager::onRewardedVideoCompleted("Level Complete", 1);
    EXPECT_EQ(std::get<int32_t>(host.store["coins"]), INT32_MAX);
}

// A negative amount is refused as a whole: one log line, still 100 coins, no key written and no
// flush, whereas an amount of 0 does save. INT32_MIN is the extreme case, as it has no positive
// counterpart in 32 bits.
TEST_F(Services, ANegativeRewardedVideoAmountTakesNoCoins) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    host.setterKeys.clear();
    flushes = 0;
    for (const int amount : {-10, INT32_MIN}) {
        SocialPluginManager::onRewardedVideoCompleted("Level Complete", amount);
        EXPECT_EQ(data->getGlobalCoins(), 100) << amount;
        EXPECT_EQ(
            log.count("rewarded video Level Complete with amount " + std::to_string(amount) + " ignored"), 1);
    }
    EXPECT_TRUE(host.setterKeys.empty());
    EXPECT_EQ(flushes, 0);
}

}  // namespace
