package com.pellmoth.thequibs;

// Test host: the social login completions, as the host reports them.
public class FacebookManager {
    public static native void onFBLoginCompleted(String profile, String friendsProfiles);
    public static native void onFBLogoutCompleted();

    public static void finishLogin(String profile, String friendsProfiles) { onFBLoginCompleted(profile, friendsProfiles); }
    public static void finishLogout() { onFBLogoutCompleted(); }
}
