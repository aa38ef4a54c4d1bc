#pragma once
// The host runtime of the desktop: a registry of C++ functions keyed by
// (class path, method name, type signature). A call that matches no entry is unresolved.
#include <functional>
#include <map>
#include <tuple>

#include "Services/HostRuntime.h"

class NativeHostRuntime : public HostRuntime {
  public:
    using Function = std::function<HostValue(const std::vector<HostValue>& args)>;

    // Registers (or replaces) the function behind one static method.
    void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        Function function);
    void unregisterAll() { m_functions.clear(); }

    bool callStatic(const HostMethod& method, const std::vector<HostValue>& args, HostValue& result) override;

  private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, Function> m_functions;
};
