#pragma once
// The one place the game talks to the host about outside services: games service, analytics,
// advertisements, the persistent key-value store and the social login. Every operation is a
// static call resolved through the installed host runtime at the moment of the call; an
// unresolvable method does nothing and its getter answers 0, 0.0 or "".
#include <cstdint>
#include <string>
#include <vector>

#include "Services/HostRuntime.h"

class SocialPluginManager {
  public:
    static constexpr const char* kHostClassPath = "com/pellmoth/thequibs/VEXO";

    // The runtime every call goes through (not owned). Null: no host, every call is unresolved.
    static void setHostRuntime(HostRuntime* runtime);
    static HostRuntime* getHostRuntime();

    // Games service.
    static void doGooglePlusSignIn();
    static bool isGplusSignedIn();
    static void displayAchievements();
    static void unlockAchievement(const std::string& id);
    static void setStepForAchievement(const std::string& id, int steps);
    static void incrementStepForAchievement(const std::string& id, int steps);
    static void updateLeaderboardScore(int score);
    static void showLeaderBoardForScore();

    // Social network.
    static void doFBSignIn();
    static void doFBSignOut();
    static void inviteFriends();
    static bool isFBLoggedIn();

    // Analytics.
    static void logEvent(const std::string& category, const std::string& action, const std::string& label);
    static void logEvent(const std::string& category, const std::string& action, const std::string& label,
                         int value);
    static void logScreenName(const std::string& name);

    // Advertisements.
    static void cacheNormalAd(const std::string& placement);
    static void showNormalAd(const std::string& placement);
    static void cacheRewardedVideoAd(const std::string& placement);
    static void showRewardedVideoAd(const std::string& placement);
    static void showVungleAd();
    static void cacheMoreApps();
    static void showMoreApps();

    // Persistent key-value store.
    static void setIntegerForKey(const std::string& key, int value);
    static void setFloatForKey(const std::string& key, float value);
    static void setStringForKey(const std::string& key, const std::string& value);
    static int getIntegerForKey(const std::string& key, int defaultValue);
    static float getFloatForKey(const std::string& key, float defaultValue);
    static std::string getStringForKey(const std::string& key, const std::string& defaultValue);
    static void commit();

    // Completions reported by the host (the exported entry points convert and forward here).
    static void onFBLoginCompleted(const std::string& profile, const std::string& friendsProfiles);
    static void onFBLogoutCompleted();
    static void onRewardedVideoCompleted(const std::string& placement, int amount);

    static bool bIsFBLoggedIn;
    static std::string myInfo;
    static std::string friendsScoreInfo;

  private:
    // Resolves and calls one host method of the VEXO class; false when unresolved.
    static bool call(const char* name, const char* signature, const std::vector<HostValue>& args,
                     HostValue& result);
    static void callVoid(const char* name, const char* signature, const std::vector<HostValue>& args = {});
};
