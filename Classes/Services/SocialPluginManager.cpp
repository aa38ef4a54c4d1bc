/*
 * Gives the game plain C++ functions for sign-in, achievements, ads, analytics and key storage,
 * and passes each one to the host as a method name, a signature and a list of arguments. Requests
 * go out through call or callVoid to the one runtime set at start. The outcome of a login or a
 * rewarded video comes back later through the on...Completed functions, which store the state,
 * post a notification or credit the coins. Without a runtime the requests do nothing and the
 * queries answer false, 0 or an empty text.
 */
#include "Services/SocialPluginManager.h"

#include "VEXO_PlayerData.h"
#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/UserDefault.h"

bool SocialPluginManager::bIsFBLoggedIn = false;
std::string SocialPluginManager::myInfo;
std::string SocialPluginManager::friendsScoreInfo;

namespace {

// Not owned: the pointer is kept as given, so the runtime must outlive the calls made through it.
// Null until setHostRuntime is called.
HostRuntime* g_runtime = nullptr;

constexpr const char* kVoid = "()V";
constexpr const char* kString = "(Ljava/lang/String;)V";

// A host function may answer with another kind than the signature promises, above all in the
// native registry, which does not check it; the fallback is used then.
template <class T>
T resultOr(const HostValue& value, T fallback) {
    if (const T* v = std::get_if<T>(&value))
        return *v;
    return fallback;
}

}  // namespace

void SocialPluginManager::setHostRuntime(HostRuntime* runtime) {
    g_runtime = runtime;
}

HostRuntime* SocialPluginManager::getHostRuntime() {
    return g_runtime;
}

// Each request goes through here with the same class path. False means no runtime, an unresolved
// method or a failed call, and `result` then keeps its initial empty value.
bool SocialPluginManager::call(const char* name, const char* signature, const std::vector<HostValue>& args,
                               HostValue& result) {
    if (!g_runtime)
        return false;
    return g_runtime->callStatic(HostMethod{kHostClassPath, name, signature}, args, result);
}

// Drops both the answer and the success flag, so a request the host does not know passes unnoticed
// by the caller.
void SocialPluginManager::callVoid(const char* name, const char* signature,
                                   const std::vector<HostValue>& args) {
    HostValue ignored;
    call(name, signature, args, ignored);
}

void SocialPluginManager::doGooglePlusSignIn() {
    callVoid("doGooglePlusSignIn", kVoid);
}

bool SocialPluginManager::isGplusSignedIn() {
    HostValue result;
    // The host is asked anew each time, unlike isFBLoggedIn, which reads a flag kept here. A
    // failed call counts as not signed in.
    return call("isGplusSignedIn", "()Z", {}, result) && resultOr(result, false);
}

void SocialPluginManager::displayAchievements() {
    callVoid("displayAchievements", kVoid);
}

void SocialPluginManager::unlockAchievement(const std::string& id) {
    callVoid("unlockAchievement", kString, {id});
}

void SocialPluginManager::setStepForAchievement(const std::string& id, int steps) {
    // The signature and the argument list must be changed together: the runtimes find the method
    // by the signature, and the JNI one also checks the number and kind of the arguments.
    callVoid("setStepForAchievement", "(Ljava/lang/String;I)V", {id, int32_t(steps)});
}

void SocialPluginManager::incrementStepForAchievement(const std::string& id, int steps) {
    callVoid("incrementStepForAchievement", "(Ljava/lang/String;I)V", {id, int32_t(steps)});
}

void SocialPluginManager::updateLeaderboardScore(int score) {
    callVoid("updateLeaderboardScore", "(I)V", {int32_t(score)});
}

void SocialPluginManager::showLeaderBoardForScore() {
    callVoid("showLeaderBoardForScore", kVoid);
}

// Only sends the request, under the host's name doFBLogin. The login flag changes later, in
// onFBLoginCompleted.
void SocialPluginManager::doFBSignIn() {
    callVoid("doFBLogin", kVoid);
}

void SocialPluginManager::doFBSignOut() {
    callVoid("doFBLogOut", kVoid);
}

void SocialPluginManager::inviteFriends() {
    callVoid("doInviteFriends", kVoid);
}

bool SocialPluginManager::isFBLoggedIn() {
    return bIsFBLoggedIn;
}

void SocialPluginManager::logEvent(const std::string& category, const std::string& action,
                                   const std::string& label) {
    callVoid("logEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {category, action, label});
}

void SocialPluginManager::logEvent(const std::string& category, const std::string& action,
                                   const std::string& label, int value) {
    // The host method has its own name and takes a long, so the value is widened here; an int32_t
    // would be refused for 'J' by the JNI runtime.
    callVoid("logEventValue", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
             {category, action, label, int64_t(value)});
}

void SocialPluginManager::logScreenName(const std::string& name) {
    callVoid("logScreenName", kString, {name});
}

void SocialPluginManager::cacheNormalAd(const std::string& placement) {
    callVoid("cacheNormalAd", kString, {placement});
}

void SocialPluginManager::showNormalAd(const std::string& placement) {
    callVoid("showNormalAd", kString, {placement});
}

void SocialPluginManager::cacheRewardedVideoAd(const std::string& placement) {
    callVoid("cacheRewardedVideoAd", kString, {placement});
}

void SocialPluginManager::showRewardedVideoAd(const std::string& placement) {
    callVoid("showRewardedVideoAd", kString, {placement});
}

void SocialPluginManager::showVungleAd() {
    callVoid("showVungleAd", kVoid);
}

void SocialPluginManager::cacheMoreApps() {
    callVoid("cacheMoreApps", kVoid);
}

void SocialPluginManager::showMoreApps() {
    callVoid("showMoreApps", kVoid);
}

void SocialPluginManager::setIntegerForKey(const std::string& key, int value) {
    callVoid("setIntegerForKey", "(Ljava/lang/String;I)V", {key, int32_t(value)});
}

void SocialPluginManager::setFloatForKey(const std::string& key, float value) {
    callVoid("setFloatForKey", "(Ljava/lang/String;F)V", {key, value});
}

void SocialPluginManager::setStringForKey(const std::string& key, const std::string& value) {
    callVoid("setStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V", {key, value});
}

// The default travels to the host as an argument. When the call fails or answers with another
// kind, the result is 0 whatever the default was.
int SocialPluginManager::getIntegerForKey(const std::string& key, int defaultValue) {
    HostValue result;
    int value = 0;
    if (call("getIntegerForKey", "(Ljava/lang/String;I)I", {key, int32_t(defaultValue)}, result)) {
        value = resultOr<int32_t>(result, 0);
    }
    engine::log("Getting Int Key: %d", value);
    return value;
}

// As with integers, a failed call gives 0 and not the default passed in.
float SocialPluginManager::getFloatForKey(const std::string& key, float defaultValue) {
    HostValue result;
    if (!call("getFloatForKey", "(Ljava/lang/String;F)F", {key, defaultValue}, result))
        return 0.0f;
    return resultOr(result, 0.0f);
}

// A failed call gives an empty text, which the caller cannot tell from an empty text stored under
// the key.
std::string SocialPluginManager::getStringForKey(const std::string& key, const std::string& defaultValue) {
    HostValue result;
    if (!call("getStringForKey", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
              {key, defaultValue}, result)) {
        return "";
    }
    return resultOr<std::string>(result, "");
}

void SocialPluginManager::commit() {
    callVoid("commit", kVoid);
}

// Takes both texts as they come, without parsing them; a malformed one is still stored and the
// flag still set, so their readers must handle a refusal.
void SocialPluginManager::onFBLoginCompleted(const std::string& profile, const std::string& friendsProfiles) {
    engine::log("JNI FB Login Done callback 1: %s", profile.c_str());
    myInfo = profile;
    friendsScoreInfo = friendsProfiles;
    engine::log("JNI FB Login Done callback 2: %s", friendsScoreInfo.c_str());
    bIsFBLoggedIn = true;
    // Posted last, so that an observer reading the flag or the texts finds the new values.
    engine::NotificationCenter::getInstance()->postNotification("fb1");
}

// Clears only the flag: myInfo and friendsScoreInfo keep the texts of the last login, so the flag
// tells whether they are current.
void SocialPluginManager::onFBLogoutCompleted() {
    bIsFBLoggedIn = false;
    engine::NotificationCenter::getInstance()->postNotification("fb2");
}

// An amount of 0 passes the check and is saved like any other; -5 is logged and changes nothing.
void SocialPluginManager::onRewardedVideoCompleted(const std::string& placement, int amount) {
    if (amount < 0) {
        // A reward never takes coins away.
        engine::log("SocialPluginManager: rewarded video %s with amount %d ignored", placement.c_str(),
                    amount);
        return;
    }
    engine::log("Congrats for watching : %s, %d", placement.c_str(), amount);
    VEXO_PlayerData* playerData = VEXO_PlayerData::getInstance();
    // The order matters: the coins are added first, then the player data is saved, and the flush
    // comes last so that it covers what the save wrote.
    playerData->updateGlobaCoins(amount);
    playerData->saveGlobalData();
    engine::UserDefault::getInstance().flush();
}
