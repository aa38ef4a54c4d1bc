#pragma once
// The way SocialPluginManager reaches the host: static methods looked up by class path, method
// name and type signature at the moment of each call. Two runtimes exist: JNI (a real JVM) and
// native (C++ functions the desktop host registers).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// An argument or result crossing to the host: nothing (void), Z, I, J, F or a UTF-8 text.
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string>;

struct HostMethod {
    std::string classPath;
    std::string name;
    std::string signature;
};

class HostRuntime {
  public:
    virtual ~HostRuntime() = default;

    // Calls the static method with `args` (which match the signature). False when the method
    // cannot be resolved or the call failed; `result` is then left untouched.
    virtual bool callStatic(const HostMethod& method, const std::vector<HostValue>& args,
                            HostValue& result) = 0;
};
