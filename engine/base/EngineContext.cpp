#include "engine/base/EngineContext.h"

#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
EngineContext* g_context = nullptr;
}

EngineContext& EngineContext::getInstance() {
    if (!g_context)
        g_context = new EngineContext();
    return *g_context;
}

bool EngineContext::hasInstance() {
    return g_context != nullptr;
}

void EngineContext::shutdown() {
    if (!g_context)
        return;
    EngineContext& context = *g_context;
    context.end(EnginePart::Director);
    context.runShutdownHooks();
    AutoreleasePool::getInstance().drain();
    // A hook may have asked for a part again; every part ends here, the director included.
    for (size_t i = 0; i < context.m_parts.size(); ++i)
        context.end(static_cast<EnginePart>(i));
    AutoreleasePool::getInstance().drain();
    delete g_context;
    g_context = nullptr;
}

EngineContext::~EngineContext() {
    for (size_t i = 0; i < m_parts.size(); ++i)
        end(static_cast<EnginePart>(i));
}

void EngineContext::end(EnginePart which) {
    Slot& slot = m_parts[index(which)];
    if (!slot.object)
        return;
    // The slot keeps the object while it is deleted, so what its destructor ends can still reach it.
    slot.destroy(slot.object);
    slot = Slot();
}

void EngineContext::addShutdownHook(const std::string& name, std::function<void()> hook) {
    for (auto& entry : m_hooks) {
        if (entry.first == name) {
            entry.second = std::move(hook);
            return;
        }
    }
    m_hooks.emplace_back(name, std::move(hook));
}

void EngineContext::runShutdownHooks() {
    while (!m_hooks.empty()) {
        std::function<void()> hook = std::move(m_hooks.back().second);
        m_hooks.pop_back();
        if (hook)
            hook();
    }
}

void EngineContext::wrongType(EnginePart which) {
    log("EngineContext: part %d asked for as another type", static_cast<int>(which));
    std::abort();
}

}  // namespace engine
