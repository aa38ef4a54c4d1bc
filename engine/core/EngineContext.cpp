/*
 * Creates and deletes the scheduler and action manager as a pair behind one global pointer. The
 * constructor links them with a scheduler callback that forwards dt to the action manager through
 * a raw pointer, so neither may be replaced alone.
 */
#include "engine/core/EngineContext.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/Scheduler.h"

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

void EngineContext::destroyInstance() {
    if (!g_context)
        return;
    // g_context is still set here, so a getInstance() call made during the reset finds this
    // context instead of creating another.
    g_context->reset();
    delete g_context;
    g_context = nullptr;
}

EngineContext::EngineContext() : m_scheduler(new Scheduler()), m_actionManager(new ActionManager()) {
    ActionManager* actions = m_actionManager;
    m_scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions,
                                Scheduler::kPrioritySystem, false);
}

EngineContext::~EngineContext() {
    delete m_actionManager;
    delete m_scheduler;
}

void EngineContext::reset() {
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
}

}  // namespace engine
