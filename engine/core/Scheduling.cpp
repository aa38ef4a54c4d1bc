/*
 * Owns one scheduler and one action manager and ties them together in the constructor, so that
 * driving the scheduler also advances the actions.
 */
#include "engine/core/Scheduling.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/EngineContext.h"
#include "engine/core/Scheduler.h"

namespace engine {

Scheduling& Scheduling::getInstance() {
    return EngineContext::getInstance().part<Scheduling>(EnginePart::Scheduling);
}

bool Scheduling::hasInstance() {
    return EngineContext::hasInstance() && EngineContext::getInstance().has(EnginePart::Scheduling);
}

// The scheduler keeps the manager's raw pointer, as target key and inside the lambda, so it must
// not be updated once the manager is deleted.
Scheduling::Scheduling() : m_scheduler(new Scheduler()), m_actionManager(new ActionManager()) {
    ActionManager* actions = m_actionManager;
    m_scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions,
                                Scheduler::kPrioritySystem, false);
}

Scheduling::~Scheduling() {
    reset();
    delete m_actionManager;
    delete m_scheduler;
}

void Scheduling::reset() {
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
}

}  // namespace engine
