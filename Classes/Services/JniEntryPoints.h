/*
 * Declares the functions the Java side finds by name, so a renamed package, class or method there
 * needs the same change here.
 */
#pragma once
// The exported entry points the host calls back into (C linkage, JNI signatures).
#ifdef QUIBS_HAVE_JNI
#include <jni.h>

extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
// Either text may be null and then reaches SocialPluginManager as "".
JNIEXPORT void JNICALL Java_com_pellmoth_thequibs_FacebookManager_onFBLoginCompleted(JNIEnv* env,
                                                                                     jobject caller,
                                                                                     jstring profile,
                                                                                     jstring friendsProfiles);
JNIEXPORT void JNICALL Java_com_pellmoth_thequibs_FacebookManager_onFBLogoutCompleted(JNIEnv* env,
                                                                                      jobject caller);
// SocialPluginManager ignores a negative amount; otherwise the amount is added to the player's
// coins and saved.
JNIEXPORT void JNICALL Java_com_pellmoth_thequibs_VEXO_onRewardedVideoCompleted(JNIEnv* env, jobject caller,
                                                                                jstring placement,
                                                                                jint amount);
}
#endif
