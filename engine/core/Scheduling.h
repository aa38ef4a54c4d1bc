#pragma once
// The scheduler and action manager that every node uses, one part of the engine context. The
// action manager is an update target of the scheduler (system priority, before every other
// target), so one `Scheduling::getInstance().getScheduler().update(dt)` per frame runs timers and
// actions. The director calls it once per frame when not paused; a paused director does not call
// it, which stops game timers and actions (touch delivery is not the scheduler's business).
namespace engine {

class Scheduler;
class ActionManager;

class Scheduling {
  public:
    // Made on first use; ends with the director, or at the engine context's shutdown.
    static Scheduling& getInstance();
    static bool hasInstance();

    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }

    // Drops every action and every non-system timer; the scheduling stays usable.
    void reset();

  private:
    friend class EngineContext;
    Scheduling();
    ~Scheduling();
    Scheduling(const Scheduling&) = delete;
    Scheduling& operator=(const Scheduling&) = delete;

    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
};

}  // namespace engine
