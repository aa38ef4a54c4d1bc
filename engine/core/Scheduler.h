#pragma once
// Timers and per-frame updates, driven once per frame by the director with the frame's delta.
//
// Timing rules (all deterministic, no wall clock):
// - A keyed timer with interval 0 fires every frame with the scaled delta.
// - A timer with interval > 0 fires on the frame where the time since its last firing (or since it
//   was scheduled, after the initial delay) reaches the interval, within kTimeEpsilon. It is passed
//   that time, and counting restarts at zero (the rest is dropped), so a timer fires at most once
//   per frame: an interval shorter than the delta fires every frame with the elapsed time.
// - repeat = number of extra runs after the first (kRepeatForever: no end); the timer is removed
//   after its last run.
// - Order inside a frame: update targets by priority (lower first, equal priorities in order of
//   scheduling), then keyed timers in order of scheduling.
// - Anything scheduled during update() starts counting on the next frame; anything unscheduled
//   during update() never fires again, even later in the same frame. Callbacks may (un)schedule
//   anything, including themselves.
// - Pausing is per target: a paused target's timers and update neither fire nor count time.
//   A target's paused state lives with its timers and update: it is set by the `paused` argument of
//   the first schedule call for a target that has nothing scheduled, and forgotten when the target
//   has nothing scheduled any more (a node passes "not running").
//
// Other threads (the HTTP client's worker) hand work to the engine thread with
// performInEngineThread(): the functions run at the start of the next update(), in the order they
// were queued (a paused director, which does not update, keeps them waiting).
//
// Targets are opaque keys (never dereferenced, never retained): whoever schedules for an object
// must call unscheduleAllForTarget() before that object dies (Node does so in its destructor).
#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // Priority of engine-internal update targets (the action manager); they survive unscheduleAll().
    static constexpr int kPrioritySystem = INT_MIN;
    static constexpr float kTimeEpsilon = 1e-4f;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Schedules (or re-schedules) the timer `key` of `target`. Re-scheduling an existing key changes
    // its interval and repeat count and keeps the time it has counted so far.
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  bool paused) {
        schedule(std::move(callback), target, key, interval, kRepeatForever, 0.0f, paused);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target; scheduling it again changes its callback and priority.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Timers and update of one target.
    void unscheduleAllForTarget(const void* target);
    // Everything except system update targets.
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Every delta is multiplied by this (1 = real time).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    void update(float dt);

    // The only call that is safe from any thread.
    void performInEngineThread(std::function<void()> function);

    // Number of live timers (all targets), for tests and diagnostics.
    size_t timerCount() const;

  private:
    struct TargetState;
    struct Timer;
    struct UpdateEntry;

    TargetState* findTarget(const void* target) const;
    TargetState* targetFor(const void* target, bool paused);
    Timer* findTimer(const std::string& key, const void* target) const;
    void forgetTargetIfEmpty(const void* target);
    template <class Entry>
    void retire(Entry& entry);  // marks it removed; sweep() drops it
    void sweep();
    void runQueuedFunctions();
    void fireTimer(Timer& timer, float dt);

    std::vector<std::unique_ptr<Timer>> m_timers;         // in order of scheduling
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;  // sorted by priority, stable
    std::vector<std::unique_ptr<Timer>> m_pendingTimers;  // scheduled during update()
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;
    std::unordered_map<const void*, std::unique_ptr<TargetState>> m_targets;
    float m_timeScale = 1.0f;
    bool m_updating = false;
    bool m_needsSweep = false;
    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queued;  // guarded by m_queueMutex
};

}  // namespace engine
