package com.pellmoth.thequibs;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// Test host: the static methods the game calls, recording each call and keeping a key-value map.
// "showVungleAd" is left out on purpose (a missing method) and "updateLeaderboardScore" takes a
// long (a wrong signature); "displayAchievements" throws.
public class VEXO {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Object> store = new HashMap<>();
    public static boolean signedIn = false;

    private static void record(String call) { calls.add(call); }

    public static String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static int storeSize() { return store.size(); }

    public static int codePointsOf(String key) {
        Object v = store.get(key);
        return v instanceof String ? ((String) v).codePointCount(0, ((String) v).length()) : -1;
    }

    public static void doGooglePlusSignIn() { record("doGooglePlusSignIn()"); }
    public static boolean isGplusSignedIn() { return signedIn; }
    public static void displayAchievements() { throw new IllegalStateException("no games service"); }
    public static void unlockAchievement(String id) { record("unlockAchievement(" + id + ")"); }
    public static void setStepForAchievement(String id, int steps) { record("setStepForAchievement(" + id + ", " + steps + ")"); }
    public static void incrementStepForAchievement(String id, int steps) { record("incrementStepForAchievement(" + id + ", " + steps + ")"); }
    public static void updateLeaderboardScore(long score) { record("updateLeaderboardScore(long " + score + ")"); }
    public static void showLeaderBoardForScore() { record("showLeaderBoardForScore()"); }
    public static void doFBLogin() { record("doFBLogin()"); }
    public static void doFBLogOut() { record("doFBLogOut()"); }
    public static void doInviteFriends() { record("doInviteFriends()"); }
    public static void logEvent(String category, String action, String label) { record("logEvent(" + category + ", " + action + ", " + label + ")"); }
    public static void logEventValue(String category, String action, String label, long value) { record("logEventValue(" + category + ", " + action + ", " + label + ", " + value + ")"); }
    public static void logScreenName(String name) { record("logScreenName(" + name + ")"); }
    public static void cacheNormalAd(String placement) { record("cacheNormalAd(" + placement + ")"); }
    public static void showNormalAd(String placement) { record("showNormalAd(" + placement + ")"); }
    public static void cacheRewardedVideoAd(String placement) { record("cacheRewardedVideoAd(" + placement + ")"); }
    public static void showRewardedVideoAd(String placement) { record("showRewardedVideoAd(" + placement + ")"); }
    public static void cacheMoreApps() { record("cacheMoreApps()"); }
    public static void showMoreApps() { record("showMoreApps()"); }

    public static void setIntegerForKey(String key, int value) { store.put(key, value); }
    public static void setFloatForKey(String key, float value) { store.put(key, value); }
    public static void setStringForKey(String key, String value) { store.put(key, value); }
    public static int getIntegerForKey(String key, int fallback) {
        Object v = store.get(key);
        return v instanceof Integer ? (Integer) v : fallback;
    }
    public static float getFloatForKey(String key, float fallback) {
        Object v = store.get(key);
        return v instanceof Float ? (Float) v : fallback;
    }
    public static String getStringForKey(String key, String fallback) {
        Object v = store.get(key);
        return v instanceof String ? (String) v : fallback;
    }
    public static void commit() { record("commit()"); }

    // The completion of a watched video, as the host reports it.
    public static native void onRewardedVideoCompleted(String placement, int amount);
    public static void finishVideo(String placement, int amount) { onRewardedVideoCompleted(placement, amount); }
}
