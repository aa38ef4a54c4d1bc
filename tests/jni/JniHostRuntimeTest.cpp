// The JNI runtime and the exported entry points against a real JVM running the Java test host.
#include <gtest/gtest.h>

#ifdef QUIBS_JNI_CLASS_PATH
#include <jni.h>

#include "GameShutdown.h"
#include "Services/JniEntryPoints.h"
#include "Services/JniHostRuntime.h"
#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"

namespace {

// One JVM per process (a JVM cannot be created twice), with the natives of the test host bound
// to the exported entry points.
JavaVM* jvm() {
    // The initialiser runs once per process, and a failure is remembered too: a null result makes
    // the SetUp of each later test fail instead of trying again.
    static JavaVM* vm = [] {
        JavaVMOption options[2];
        // The option points into this string, so it must stay alive until JNI_CreateJavaVM has
        // returned.
        std::string classPath = std::string("-Djava.class.path=") + QUIBS_JNI_CLASS_PATH;
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // Creating the JVM also attaches the calling thread to it and yields its JNIEnv. The tests
        // run on that same thread, so SetUp can fetch the environment with GetEnv.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return (JavaVM*)nullptr;
        // Each entry ties a Java method name and its type signature to a C++ function. The
        // signature has to match the Java declaration exactly or RegisterNatives fails. The casts
        // are there because the JNI struct takes non-const char pointers.
        JNINativeMethod facebook[] = {
            {const_cast<char*>("onFBLoginCompleted"),
             const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
             reinterpret_cast<void*>(&Java_com_pellmoth_thequibs_FacebookManager_onFBLoginCompleted)},
            {const_cast<char*>("onFBLogoutCompleted"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&Java_com_pellmoth_thequibs_FacebookManager_onFBLogoutCompleted)},
        };
        JNINativeMethod vexo[] = {
            {const_cast<char*>("onRewardedVideoCompleted"), const_cast<char*>("(Ljava/lang/String;I)V"),
             reinterpret_cast<void*>(&Java_com_pellmoth_thequibs_VEXO_onRewardedVideoCompleted)},
        };
        jclass fbClass = env->FindClass("com/pellmoth/thequibs/FacebookManager");
        jclass vexoClass = env->FindClass("com/pellmoth/thequibs/VEXO");
        // The counts 2 and 1 are the lengths of the tables above and must grow with them. A
        // missing class or a failed registration turns into a null JVM, which the tests report in
        // SetUp.
        if (!fbClass || !vexoClass || env->RegisterNatives(fbClass, facebook, 2) != JNI_OK ||
            env->RegisterNatives(vexoClass, vexo, 1) != JNI_OK) {
            return (JavaVM*)nullptr;
        }
        // This code was not called from Java, so no returning Java frame frees its local
        // references; they would last as long as the thread stays attached.
        env->DeleteLocalRef(fbClass);
        env->DeleteLocalRef(vexoClass);
        return created;
    }();
    return vm;
}

class Jni : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(jvm(), nullptr) << "JNI_CreateJavaVM failed";
        jvm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        ASSERT_NE(env, nullptr);
        // The fixture owns the runtime and the manager gets a raw pointer to it. TearDown
        // therefore takes the pointer back before the member is destroyed.
        runtime = std::make_unique<JniHostRuntime>(jvm());
        SocialPluginManager::setHostRuntime(runtime.get());
        // Drops player data that may remain from an earlier test, so that the next getInstance()
        // loads through the runtime installed above.
        VEXO_PlayerData::destroyInstance();
        registerGameShutdown();
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::NullAudioBackend>());
        // The hook captures the fixture, so TearDown has to clear it before the fixture goes away.
        engine::UserDefault::getInstance().setFlushHook([this] { ++flushes; });
        // Empties the Java host's record, so that a test sees just the calls it makes itself.
        takeCalls();
    }
    void TearDown() override {
        // Shutdown comes first, while the host runtime is still installed, so anything that calls
        // the host on its way out finds one.
        engine::EngineContext::shutdown();
        SocialPluginManager::setHostRuntime(nullptr);
        engine::UserDefault::getInstance().setFlushHook(nullptr);
    }

    // Returns a local reference that the caller should delete. For an unknown name it is null and
    // JNI leaves an exception pending.
    jclass hostClass(const char* name) {
        return env->FindClass((std::string("com/pellmoth/thequibs/") + name).c_str());
    }

    // The calls the Java host recorded since the last time, one per line.
    std::string takeCalls() {
        jclass vexo = hostClass("VEXO");
        // The recorded calls are handed over as one Java string. The method takes no arguments and
        // is looked up by its signature, so changing it in Java means changing it here.
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(
            vexo, env->GetStaticMethodID(vexo, "takeCalls", "()Ljava/lang/String;")));
        std::string calls = JniHostRuntime::toUtf8(env, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(vexo);
        return calls;
    }
    int callIntMethod(const char* name, const char* signature, jstring argument = nullptr) {
        jclass vexo = hostClass("VEXO");
        jmethodID id = env->GetStaticMethodID(vexo, name, signature);
        // A null argument selects the call without parameters. JNI does not check variadic
        // arguments against the signature, so the two must agree: "()I" goes without an argument,
        // "(Ljava/lang/String;)I" with one.
        int value =
            argument ? env->CallStaticIntMethod(vexo, id, argument) : env->CallStaticIntMethod(vexo, id);
        env->DeleteLocalRef(vexo);
        return value;
    }

    JNIEnv* env = nullptr;
    std::unique_ptr<JniHostRuntime> runtime;
    testkit::LogCapture capture;
    int flushes = 0;
};

TEST_F(Jni, OutboundCallsReachTheJavaHostWithTheirArguments) {
    SocialPluginManager::unlockAchievement("CgkIvMbQqOwcEAIQAw");
    SocialPluginManager::setStepForAchievement("CgkIvMbQqOwcEAIQAw", 9);
    SocialPluginManager::logEvent("QUIBS_MENU", "SPLASH_SCREEN", "App Opened");
    SocialPluginManager::logEvent("c", "a", "l", -5);  // sign-extended to a long
    SocialPluginManager::logScreenName("World_1 Level_3 Screen");
    SocialPluginManager::doFBSignIn();
    // The comparison pins the order as well as the arguments. It also shows two mappings: an event
    // with a number goes to logEventValue instead of logEvent, and doFBSignIn arrives as
    // doFBLogin.
    EXPECT_EQ(takeCalls(),
              "unlockAchievement(CgkIvMbQqOwcEAIQAw)\n"
              "setStepForAchievement(CgkIvMbQqOwcEAIQAw, 9)\n"
              "logEvent(QUIBS_MENU, SPLASH_SCREEN, App Opened)\n"
              "logEventValue(c, a, l, -5)\n"
              "logScreenName(World_1 Level_3 Screen)\n"
              "doFBLogin()");
}

TEST_F(Jni, ProgressLoadsAndSavesThroughTheJavaStore) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    // Nothing was saved explicitly yet: fetching the instance is what put the 102 starting values
    // into the Java store.
    EXPECT_EQ(callIntMethod("storeSize", "()I"), 99 + 3);  // "str", "l_1".."l_99", "coins", "score"
    EXPECT_EQ(SocialPluginManager::getStringForKey("str", ""), std::string(100, '5'));
    EXPECT_EQ(data->getGlobalCoins(), 100);
    data->m_mapLevelStar[1] = 3;
    data->m_mapLevelStar[2] = 8;
    data->m_mapLevelScore[1] = 4200;
    data->m_fMusicVol = 0.25f;
    data->saveGlobalData();
    data->saveMusicData();

    // Destroying the instance throws away the values held in C++, so those checked below can have
    // come back through the Java store alone.
    VEXO_PlayerData::destroyInstance();
    data = VEXO_PlayerData::getInstance();
    EXPECT_EQ(data->m_mapLevelStar.at(1), 3);
    EXPECT_EQ(data->m_mapLevelStar.at(2), 8);
    EXPECT_EQ(data->m_mapLevelScore.at(1), 4200);
    EXPECT_FLOAT_EQ(data->m_fMusicVol, 0.25f);
    EXPECT_EQ(data->m_nLangID, 1);  // never stored: the default comes back from Java
}

TEST_F(Jni, TextsCrossAsRealUtf8BothWays) {
    const std::string text = "Zoë 🎉 日本\n";
    SocialPluginManager::setStringForKey("name", text);
    jstring key = env->NewStringUTF("name");
    // The text has 9 code points: three letters, a space, the emoji, a space, two characters and
    // the newline. Java keeps the emoji as two UTF-16 units, so a wrong conversion would show in
    // the count. NewStringUTF is enough for the key, which is plain ASCII; it expects modified
    // UTF-8, which encodes an emoji differently from real UTF-8.
    EXPECT_EQ(callIntMethod("codePointsOf", "(Ljava/lang/String;)I", key), 9);
    env->DeleteLocalRef(key);
    EXPECT_EQ(SocialPluginManager::getStringForKey("name", ""), text);
}

TEST_F(Jni, MissingMethodsAndClassesAreUnresolvedAndLeaveNoException) {
    SocialPluginManager::showVungleAd();             // not in the host class
    SocialPluginManager::updateLeaderboardScore(5);  // the host takes a long
    SocialPluginManager::displayAchievements();      // throws
    // A failed lookup or a throwing method leaves a Java exception pending, and most JNI calls are
    // not allowed until it is cleared. The runtime has to clear it after each failure or the next
    // call would break.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(takeCalls(), "");
    // A recognisable starting value: after the three failed calls it must still be 77, since a
    // caller may have put its default there.
    HostValue result = int32_t(77);
    EXPECT_FALSE(
        runtime->callStatic({SocialPluginManager::kHostClassPath, "noSuchGetter", "(Ljava/lang/String;I)I"},
                            {std::string("coins"), int32_t(100)}, result));
    EXPECT_FALSE(
        runtime->callStatic({"com/pellmoth/thequibs/Nowhere", "getIntegerForKey", "(Ljava/lang/String;I)I"},
                            {std::string("coins"), int32_t(100)}, result));
    // The method and signature exist, but the first argument is a number where Java takes a
    // String. This must be refused before the call, because JNI itself would treat the value as an
    // object reference.
    EXPECT_FALSE(runtime->callStatic(
        {SocialPluginManager::kHostClassPath, "getIntegerForKey", "(Ljava/lang/String;I)I"},
        {int32_t(1), int32_t(100)}, result));  // arguments that do not fit
    EXPECT_EQ(std::get<int32_t>(result), 77);
    EXPECT_FALSE(env->ExceptionCheck());
    bool loggedThrow = false;
    // The exception is cleared but not swallowed: the log must name the method with its signature.
    for (const auto& l : capture.lines())
        loggedThrow |= l.find("displayAchievements()V threw") != std::string::npos;
    EXPECT_TRUE(loggedThrow);
}

TEST_F(Jni, LoginAndLogoutCompletionsFromJavaReachTheGame) {
    int logins = 0, logouts = 0;
    // "fb1" is posted for a login and "fb2" for a logout. The counters are read right after the
    // Java calls, so the notifications must be delivered before those calls return.
    engine::NotificationCenter::getInstance()->addObserver(this, "fb1", [&] { ++logins; });
    engine::NotificationCenter::getInstance()->addObserver(this, "fb2", [&] { ++logouts; });
    jclass fb = hostClass("FacebookManager");
    jmethodID finishLogin =
        env->GetStaticMethodID(fb, "finishLogin", "(Ljava/lang/String;Ljava/lang/String;)V");
    // Made with the runtime's own converter because the name contains an emoji, which NewStringUTF
    // would not take as real UTF-8.
    jstring profile = JniHostRuntime::newHostString(env, "{\"name\":\"Zoë 🎉\"}");
    jstring friends = JniHostRuntime::newHostString(env, "[]");
    // The call goes into Java, which calls the native method registered in jvm(), which then
    // updates the manager. The round trip tests the entry point as Java would reach it.
    env->CallStaticVoidMethod(fb, finishLogin, profile, friends);
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(SocialPluginManager::isFBLoggedIn());
    EXPECT_EQ(SocialPluginManager::myInfo, "{\"name\":\"Zoë 🎉\"}");
    EXPECT_EQ(SocialPluginManager::friendsScoreInfo, "[]");
    env->CallStaticVoidMethod(fb, env->GetStaticMethodID(fb, "finishLogout", "()V"));
    EXPECT_FALSE(SocialPluginManager::isFBLoggedIn());
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(logouts, 1);
    env->DeleteLocalRef(profile);
    env->DeleteLocalRef(friends);
    env->DeleteLocalRef(fb);
}

TEST_F(Jni, RewardedVideoCompletionFromJavaAddsCoinsSavesAndFlushes) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    jclass vexo = hostClass("VEXO");
    jmethodID finishVideo = env->GetStaticMethodID(vexo, "finishVideo", "(Ljava/lang/String;I)V");
    jstring placement = JniHostRuntime::newHostString(env, "Level Complete");
    env->CallStaticVoidMethod(vexo, finishVideo, placement, jint(25));
    // The starting 100 coins plus 25 give 125, both in memory and under "coins" in the Java store,
    // with a single flush for the reward.
    EXPECT_EQ(data->getGlobalCoins(), 125);
    EXPECT_EQ(SocialPluginManager::getIntegerForKey("coins", 0), 125);
    EXPECT_EQ(flushes, 1);
    // 125 + 2147483647 does not fit in 32 bits. The stored total must stop at the largest int and
    // not wrap to a negative number.
    env->CallStaticVoidMethod(vexo, finishVideo, placement, jint(2147483647));
    EXPECT_EQ(SocialPluginManager::getIntegerForKey("coins", 0), 2147483647);
    env->DeleteLocalRef(placement);
    env->DeleteLocalRef(vexo);
}

TEST_F(Jni, JniOnLoadInstallsTheJniRuntime) {
    // The fixture already installed a runtime, so it is removed first; the one found afterwards
    // can then be the work of JNI_OnLoad alone.
    SocialPluginManager::setHostRuntime(nullptr);
    EXPECT_EQ(JNI_OnLoad(jvm(), nullptr), JNI_VERSION_1_6);
    ASSERT_NE(SocialPluginManager::getHostRuntime(), nullptr);
    // Storing and reading a value proves that the new runtime reaches the Java store and is not
    // just a non-null pointer.
    SocialPluginManager::setIntegerForKey("probe", 5);
    EXPECT_EQ(SocialPluginManager::getIntegerForKey("probe", 0), 5);
}

}  // namespace

#else

// Takes the place of the whole suite when the class path is not defined at build time. It is
// marked as skipped, so the gap stays visible in the results instead of counting as a pass.
TEST(Jni, NeedsAJdk) {
    GTEST_SKIP() << "no JDK installed: the JNI runtime is not tested";
}

#endif
