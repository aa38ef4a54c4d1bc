/*
 * Drives the game's static SocialPluginManager calls into host::LocalServices and checks what
 * comes out. A test builds the services on a data folder and installs them; from then on stored
 * values go to a file in that folder, and calls such as logEvent to log lines that start with
 * "host: ". Replay commands run the opposite way and bring coins or a login to the game. The
 * installed runtime, the player data and the login flag are shared by the whole process, so the
 * fixture resets the last two and a services object takes itself out when destroyed.
 */
#include "host/services/LocalServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace {

class Local : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setWritablePath(directory.string() + "/");
        // These statics outlive a test, so a balance or login from the one before would otherwise
        // carry over.
        VEXO_PlayerData::destroyInstance();
        SocialPluginManager::bIsFBLoggedIn = false;
    }
    void TearDown() override { VEXO_PlayerData::destroyInstance(); }
    std::vector<std::string> hostLines() const {
        std::vector<std::string> out;
        for (const auto& l : capture.lines()) {
            if (l.rfind("host: ", 0) == 0)
                out.push_back(l);
        }
        return out;
    }
    std::string storePath() const { return (directory / host::LocalServices::kStoreFileName).string(); }

    testkit::ScratchDir scratch;
    // Initialised from `scratch`, so it has to stay declared after it.
    std::filesystem::path directory = scratch / "data";  // made by the services themselves
    testkit::LogCapture capture;
};

TEST_F(Local, TheStorePersistsThroughTheBridgeAtTheEndOfTheFrame) {
    {
        host::LocalServices services(directory.string(), false);
        services.install();
        EXPECT_EQ(SocialPluginManager::getIntegerForKey("coins", 100), 100);
        SocialPluginManager::setIntegerForKey("coins", 42);
        SocialPluginManager::setFloatForKey("musicVol", 0.75f);
        SocialPluginManager::setStringForKey("str", "588");
        EXPECT_FALSE(std::filesystem::exists(storePath()));
        services.endOfFrame();
        EXPECT_TRUE(std::filesystem::exists(storePath()));
        // Set after the last endOfFrame(), so only the services' destructor can save it; the 43
        // read below shows that it did.
        SocialPluginManager::setIntegerForKey("coins", 43);
    }  // exit flushes
    // The runtime pointer is cleared on destruction, or the static calls would reach a dead
    // object.
    EXPECT_EQ(SocialPluginManager::getHostRuntime(), nullptr);
    // The trailing slash must lead to the same store file as the path without it.
    host::LocalServices services(directory.string() + "/", false);
    services.install();
    EXPECT_EQ(SocialPluginManager::getIntegerForKey("coins", 100), 43);
    EXPECT_EQ(SocialPluginManager::getFloatForKey("musicVol", 0.5f), 0.75f);
    EXPECT_EQ(SocialPluginManager::getStringForKey("str", ""), "588");
    EXPECT_TRUE(hostLines().empty());  // store calls are not logged
}

TEST_F(Local, BackgroundCommitAndTheUserDefaultFlushWriteAtOnce) {
    host::LocalServices services(directory.string(), false);
    services.install();
    const std::function<void()> writers[] = {
        [&] { services.onEnterBackground(); },
        [] { SocialPluginManager::commit(); },
        [] { engine::UserDefault::getInstance().flush(); },
    };
    int value = 0;
    for (const auto& write : writers) {
        // The value grows 1, 2, 3, so a writer that does nothing is caught by the number left from
        // the one before.
        SocialPluginManager::setIntegerForKey("god", ++value);
        write();
        EXPECT_EQ(host::KeyValueStore(storePath()).getInteger("god", 0), value);
    }
}

TEST_F(Local, SignInAnswersTheCommandLineChoice) {
    for (bool signedIn : {false, true}) {
        host::LocalServices services(directory.string(), signedIn);
        services.install();
        SocialPluginManager::doGooglePlusSignIn();
        EXPECT_EQ(SocialPluginManager::isGplusSignedIn(), signedIn);
    }
}

TEST_F(Local, OtherCallsAreLoggedOneLineEach) {
    host::LocalServices services(directory.string(), false);
    services.install();
    SocialPluginManager::logEvent("QUIBS_MENU", "SPLASH_SCREEN", "App Opened");
    SocialPluginManager::logEvent("c", "a", "say \"hi\"", -4);
    SocialPluginManager::showVungleAd();
    SocialPluginManager::updateLeaderboardScore(310);
    SocialPluginManager::setStepForAchievement("CgkIvMbQqOwcEAIQAw", 9);
    SocialPluginManager::doFBSignIn();
    // The logged names are those of the host's calls: logEvent with a value arrives as
    // logEventValue, and doFBSignIn as doFBLogin. Text is quoted with its inner quotes escaped,
    // numbers stand bare.
    EXPECT_EQ(hostLines(), (std::vector<std::string>{
                               "host: logEvent(\"QUIBS_MENU\", \"SPLASH_SCREEN\", \"App Opened\")",
                               "host: logEventValue(\"c\", \"a\", \"say \\\"hi\\\"\", -4)",
                               "host: showVungleAd()",
                               "host: updateLeaderboardScore(310)",
                               "host: setStepForAchievement(\"CgkIvMbQqOwcEAIQAw\", 9)",
                               "host: doFBLogin()",
                           }));
}

TEST_F(Local, ReplayLinesCompleteRewardedVideosAndSocialLogins) {
    host::LocalServices services(directory.string(), false);
    services.install();
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    EXPECT_TRUE(services.handleReplayText("rewardedVideo \"Level Complete\" 25"));
    // A fresh player has 100 coins, and the video adds 25.
    EXPECT_EQ(data->getGlobalCoins(), 125);
    // No endOfFrame() has run, so the reward must reach the file by itself.
    EXPECT_EQ(host::KeyValueStore(storePath()).getInteger("coins", 0), 125);  // saved and flushed

    std::ofstream(directory / "me.json") << "{\"name\":\"Ana\"}";
    std::ofstream(directory / "friends.json") << "[{\"name\":\"Bo\"}]";
    // File names are looked up in the folder given last, and the contents reach the game exactly
    // as they are.
    EXPECT_TRUE(services.handleReplayCommand("fbLogin", {"me.json", "friends.json"}, directory.string()));
    EXPECT_TRUE(SocialPluginManager::isFBLoggedIn());
    EXPECT_EQ(SocialPluginManager::myInfo, "{\"name\":\"Ana\"}");
    EXPECT_EQ(SocialPluginManager::friendsScoreInfo, "[{\"name\":\"Bo\"}]");
    EXPECT_TRUE(services.handleReplayText("fbLogout"));
    EXPECT_FALSE(SocialPluginManager::isFBLoggedIn());
}

TEST_F(Local, MalformedReplayLinesAreIgnoredWithOneLogLine) {
    host::LocalServices services(directory.string(), false);
    services.install();
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    // 2147483648 is one more than an int holds. A wrong count of words refuses the whole command,
    // so "25 26" does not pay out the 25.
    const char* lines[] = {
        "rewardedVideo \"Level Complete\" lots",
        "rewardedVideo \"Level Complete\" 2147483648",
        "rewardedVideo \"Level Complete\" 25 26",
        "rewardedVideo",
        "fbLogin missing.json other.json",
        "fbLogout now",
        "teleport 3",
        "",
    };
    for (const char* line : lines) {
        capture.clear();
        EXPECT_FALSE(services.handleReplayText(line, directory.string())) << line;
        EXPECT_EQ(capture.lines().size(), 1u) << line;
    }
    EXPECT_EQ(data->getGlobalCoins(), 100);
    EXPECT_FALSE(SocialPluginManager::isFBLoggedIn());
}

TEST_F(Local, ReplayWordsGroupQuotedText) {
    // Runs of spaces and a space at the end make no empty words; only a pair of quotes does.
    EXPECT_EQ(host::LocalServices::splitReplayWords("rewardedVideo \"Level Complete\"  25 "),
              (std::vector<std::string>{"rewardedVideo", "Level Complete", "25"}));
    EXPECT_EQ(host::LocalServices::splitReplayWords("a \"\" b"), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
