/*
 * Looks functions up by the exact triple, so one method name may have several entries with
 * different signatures.
 */
#include "Services/NativeHostRuntime.h"

void NativeHostRuntime::registerMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature, Function function) {
    m_functions[Key(classPath, name, signature)] = std::move(function);
}

bool NativeHostRuntime::callStatic(const HostMethod& method, const std::vector<HostValue>& args,
                                   HostValue& result) {
    auto it = m_functions.find(Key(method.classPath, method.name, method.signature));
    // An entry holding an empty function counts as unresolved, since calling it would throw.
    if (it == m_functions.end() || !it->second)
        return false;
    result = it->second(args);
    return true;
}
