#pragma once
// The process-wide scheduler and action manager that every node uses. The action manager is an
// update target of the scheduler (system priority, before every other target), so one
// `EngineContext::getInstance().getScheduler().update(dt)` per frame runs timers and actions.
// The director calls it once per frame when not paused; a paused director does not call it, which
// stops game timers and actions (touch delivery is not the scheduler's business).
namespace engine {

class Scheduler;
class ActionManager;

class EngineContext {
  public:
    // Created on first use, lives until destroyInstance().
    static EngineContext& getInstance();
    // Stops and drops every action and timer, then deletes the context (tests call it between cases).
    static void destroyInstance();
    static bool hasInstance();

    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }

    // Drops every action and every non-system timer; the context stays usable.
    void reset();

  private:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
};

}  // namespace engine
