/*
 * Carries one call to a static Java method from start to end: the signature is parsed, the
 * thread's environment fetched, the class and method looked up, the arguments converted, the call
 * made and its answer converted back. The parsed letters steer both conversions, so a signature
 * and the HostValue kinds must agree exactly. After each step that can throw in Java, the pending
 * exception is cleared before further work, because JNI forbids most calls while one is pending.
 * Texts cross as UTF-16, since JNI's own UTF-8 functions use a modified encoding.
 */
#include "Services/JniHostRuntime.h"

#ifdef QUIBS_HAVE_JNI
#include "Services/Utf16.h"
#include "engine/base/Log.h"

namespace {

// The argument type letters and the return letter of a signature such as "(Ljava/lang/String;I)V".
// Objects other than strings and arrays are not needed by the bridge: such a signature is refused.
struct ParsedSignature {
    std::string arguments;  // one letter per argument, 'S' for java.lang.String
    char returns = 0;
};

// Takes "(Ljava/lang/String;I)V" apart into arguments "SI" and return letter 'V'. It answers false
// for a type it does not know, a missing parenthesis or trailing characters.
bool parseSignature(const std::string& signature, ParsedSignature& parsed) {
    static const std::string kString = "Ljava/lang/String;";
    const auto readType = [&](size_t& i, char& type) {
        // The String type is tried first as one unit and becomes the single letter 'S'. A real
        // 'S', JNI's short, is not in the list below and is refused, so the two cannot be
        // confused.
        if (signature.compare(i, kString.size(), kString) == 0) {
            type = 'S';
            i += kString.size();
            return true;
        }
        if (i < signature.size() && std::string("ZIJFV").find(signature[i]) != std::string::npos) {
            type = signature[i++];
            return true;
        }
        return false;
    };
    if (signature.empty() || signature[0] != '(')
        return false;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        char type;
        // 'V' is good only as a return type.
        if (!readType(i, type) || type == 'V')
            return false;
        parsed.arguments += type;
    }
    if (i >= signature.size())
        return false;
    ++i;
    // The return type must end the signature; "()VI" is refused.
    return readType(i, parsed.returns) && i == signature.size();
}

// Local references made for one call, deleted when it ends.
class LocalRefs {
  public:
    // Needed because a native thread attached to the JVM has no Java frame whose return would free
    // its local references; they would pile up with each call.
    explicit LocalRefs(JNIEnv* env) : m_env(env) {}
    ~LocalRefs() {
        for (jobject ref : m_refs)
            m_env->DeleteLocalRef(ref);
    }
    template <class T>
    T keep(T ref) {
        // Null results from failed lookups pass through without being recorded.
        if (ref)
            m_refs.push_back(ref);
        return ref;
    }

  private:
    JNIEnv* m_env;
    std::vector<jobject> m_refs;
};

// Answers whether an exception was pending, and leaves none pending either way.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// Fills the union field that matches the letter. Nothing is widened: an int32_t given for 'J' is
// refused, not turned into a long. The new string made for 'S' is owned by `refs`, which must
// outlive the call.
bool toJvalue(JNIEnv* env, char type, const HostValue& value, LocalRefs& refs, jvalue& out) {
    switch (type) {
        case 'Z':
            if (auto* v = std::get_if<bool>(&value))
                return out.z = *v ? JNI_TRUE : JNI_FALSE, true;
            return false;
        case 'I':
            if (auto* v = std::get_if<int32_t>(&value))
                return out.i = *v, true;
            return false;
        case 'J':
            if (auto* v = std::get_if<int64_t>(&value))
                return out.j = *v, true;
            return false;
        case 'F':
            if (auto* v = std::get_if<float>(&value))
                return out.f = *v, true;
            return false;
        case 'S':
            if (auto* v = std::get_if<std::string>(&value)) {
                out.l = refs.keep(JniHostRuntime::newHostString(env, *v));
                return out.l != nullptr;
            }
            return false;
        default:
            return false;
    }
}

// Calls the resolved method; the answer is meaningless when an exception is pending afterwards.
HostValue invoke(JNIEnv* env, jclass hostClass, jmethodID id, char returns, const jvalue* argv,
                 LocalRefs& refs) {
    switch (returns) {
        case 'Z':
            return env->CallStaticBooleanMethodA(hostClass, id, argv) == JNI_TRUE;
        case 'I':
            return int32_t(env->CallStaticIntMethodA(hostClass, id, argv));
        case 'J':
            return int64_t(env->CallStaticLongMethodA(hostClass, id, argv));
        case 'F':
            return float(env->CallStaticFloatMethodA(hostClass, id, argv));
        case 'S': {
            auto text = static_cast<jstring>(refs.keep(env->CallStaticObjectMethodA(hostClass, id, argv)));
            // With an exception pending, the string functions in toUtf8 may not be called;
            // callStatic then discards this empty answer.
            if (env->ExceptionCheck())
                return HostValue();
            return JniHostRuntime::toUtf8(env, text);
        }
        default:
            env->CallStaticVoidMethodA(hostClass, id, argv);
            return HostValue();
    }
}

}  // namespace

JNIEnv* JniHostRuntime::environment() {
    if (!m_vm)
        return nullptr;
    void* env = nullptr;
    jint status = m_vm->GetEnv(&env, JNI_VERSION_1_6);
    // A successful attach leaves `status` at JNI_EDETACHED, which is why the next test lets that
    // value through.
    if (status == JNI_EDETACHED && m_vm->AttachCurrentThread(&env, nullptr) != JNI_OK)
        return nullptr;
    if (status != JNI_OK && status != JNI_EDETACHED)
        return nullptr;
    return static_cast<JNIEnv*>(env);
}

bool JniHostRuntime::callStatic(const HostMethod& method, const std::vector<HostValue>& args,
                                HostValue& result) {
    ParsedSignature parsed;
    // The counts must match, because the loop below indexes both by the same i and JNI does not
    // check the number of arguments.
    if (!parseSignature(method.signature, parsed) || parsed.arguments.size() != args.size())
        return false;
    JNIEnv* env = environment();
    if (!env)
        return false;
    // Declared before the first reference is made, so each later return releases what was gathered
    // so far.
    LocalRefs refs(env);
    jclass hostClass = refs.keep(env->FindClass(method.classPath.c_str()));
    jmethodID id = hostClass
                       ? env->GetStaticMethodID(hostClass, method.name.c_str(), method.signature.c_str())
                       : nullptr;
    // A missing class or method is unresolved: nothing happens.
    if (clearException(env) || !id)
        return false;
    // One slot per argument, in signature order; JNI reads them by position according to the
    // signature.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (!toJvalue(env, parsed.arguments[i], args[i], refs, values[i])) {
            clearException(env);
            return false;
        }
    }
    HostValue answer = invoke(env, hostClass, id, parsed.returns, values.data(), refs);
    if (clearException(env)) {
        engine::log("Host call %s%s threw an exception", method.name.c_str(), method.signature.c_str());
        return false;
    }
    // Reached only after the exception check, so a failed call leaves the caller's `result` as it
    // was. A text answer is already a copy and outlives the references.
    result = std::move(answer);
    return true;
}

std::string JniHostRuntime::toUtf8(JNIEnv* env, jstring text) {
    if (!text)
        return "";
    jsize length = env->GetStringLength(text);
    // The length counts UTF-16 units, not characters: an emoji outside the basic plane takes two.
    // GetStringRegion copies into this buffer, so there is nothing to release afterwards.
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env))
        return "";
    return utf16ToUtf8(units);
}

jstring JniHostRuntime::newHostString(JNIEnv* env, const std::string& text) {
    std::u16string units = utf8ToUtf16(text);
    jstring s =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    // NewString can fail for want of memory; the null then makes toJvalue refuse the argument and
    // the call is not made. On success the caller owns the local reference.
    if (clearException(env))
        return nullptr;
    return s;
}
#endif
