// The entry points the host calls when an asynchronous flow ends, exported under the JNI naming
// of the host classes, plus JNI_OnLoad, which installs the JNI runtime when the host loads us.
#ifdef QUIBS_HAVE_JNI
#include "Services/JniEntryPoints.h"

#include "Services/JniHostRuntime.h"
#include "Services/SocialPluginManager.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    static JniHostRuntime runtime(vm);
    SocialPluginManager::setHostRuntime(&runtime);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_pellmoth_thequibs_FacebookManager_onFBLoginCompleted(
    JNIEnv* env, jobject, jstring profile, jstring friendsProfiles) {
    SocialPluginManager::onFBLoginCompleted(JniHostRuntime::toUtf8(env, profile),
                                            JniHostRuntime::toUtf8(env, friendsProfiles));
}

JNIEXPORT void JNICALL Java_com_pellmoth_thequibs_FacebookManager_onFBLogoutCompleted(JNIEnv*, jobject) {
    SocialPluginManager::onFBLogoutCompleted();
}

JNIEXPORT void JNICALL Java_com_pellmoth_thequibs_VEXO_onRewardedVideoCompleted(JNIEnv* env, jobject,
                                                                                jstring placement,
                                                                                jint amount) {
    SocialPluginManager::onRewardedVideoCompleted(JniHostRuntime::toUtf8(env, placement), amount);
}

}  // extern "C"
#endif
