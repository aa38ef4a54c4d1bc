#pragma once
// The host runtime of the phone build: static methods of the host's Java classes through JNI.
// Every call looks the class and method up anew, converts texts to and from UTF-8 and releases
// the local references it made. Built only when a JDK's jni.h is available (QUIBS_HAVE_JNI).
#ifdef QUIBS_HAVE_JNI
#include <jni.h>

#include "Services/HostRuntime.h"

class JniHostRuntime : public HostRuntime {
  public:
    explicit JniHostRuntime(JavaVM* vm) : m_vm(vm) {}

    bool callStatic(const HostMethod& method, const std::vector<HostValue>& args, HostValue& result) override;

    // Host strings <-> UTF-8 (for the exported entry points too). Null converts to "".
    static std::string toUtf8(JNIEnv* env, jstring text);
    static jstring newHostString(JNIEnv* env, const std::string& text);

  private:
    // The calling thread's environment, attaching the thread on first use.
    JNIEnv* environment();

    JavaVM* m_vm;
};
#endif
