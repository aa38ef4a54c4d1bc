/*
 * Keeps timers and per-frame updates as heap entries in flat lists and fires them from update().
 * While its loops run, the two live lists neither grow nor shrink: new entries wait in the pending
 * lists and dropped ones are only flagged, until sweep() applies both afterwards. Outside update()
 * the same calls take effect at once. Entries of one target share a TargetState with its pause
 * flag and a count of live entries, and that count decides when the state is erased. Only the
 * queue of functions handed over by other threads is locked.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

struct Scheduler::TargetState {
    bool paused = false;
    size_t liveEntries = 0;  // timers + update, not counting removed ones
};

struct Scheduler::Timer {
    Callback callback;
    const void* target = nullptr;
    TargetState* state = nullptr;
    std::string key;
    float interval = 0.0f;
    // Calls still to come after the next one: 2 gives three calls, and 0 means the next call is
    // the last.
    unsigned repeatsLeft = 0;
    float delay = 0.0f;
    double elapsed = 0.0;  // since the last firing (or since scheduling, delay included)
    bool delayDone = false;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    Callback callback;
    const void* target = nullptr;
    TargetState* state = nullptr;
    int priority = 0;
    bool removed = false;
};

Scheduler::Scheduler() = default;

// Has to run exactly once per entry, as a second call would count it out twice; callers therefore
// test `removed` first. The entry stays in its list so that a running loop is not disturbed.
template <class Entry>
void Scheduler::retire(Entry& entry) {
    entry.removed = true;
    entry.state->liveEntries--;
    m_needsSweep = true;
}
// Defined here, where the nested structs are complete, because the unique_ptr members need that to
// destroy them.
Scheduler::~Scheduler() = default;

Scheduler::TargetState* Scheduler::findTarget(const void* target) const {
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : it->second.get();
}

// The paused argument counts only when the state is created; a target that already has a state
// keeps its flag.
Scheduler::TargetState* Scheduler::targetFor(const void* target, bool paused) {
    auto& state = m_targets[target];
    if (!state) {
        state = std::make_unique<TargetState>();
        state->paused = paused;
    }
    return state.get();
}

// During update() an empty state is kept, so the pause flag survives a callback that drops the
// last timer and schedules a new one, and flagged entries still have a valid pointer. sweep()
// erases the state afterwards if it is still empty.
void Scheduler::forgetTargetIfEmpty(const void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end() && it->second->liveEntries == 0 && !m_updating) {
        m_targets.erase(it);
    }
}

// Searches the pending list too, so a timer scheduled earlier in the same frame can be found,
// changed or dropped. A flagged timer counts as gone.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto* list : {&m_timers, &m_pendingTimers}) {
        for (const auto& timer : *list) {
            if (!timer->removed && timer->target == target && timer->key == key)
                return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!callback)
        return;
    interval = std::max(0.0f, interval);
    // The new delay and paused arguments are ignored here. Once the delay is over, a timer that
    // has counted 0.3 and goes from interval 1 to 0.5 fires after another 0.2.
    if (Timer* existing = findTimer(key, target)) {
        existing->callback = std::move(callback);
        existing->interval = interval;
        existing->repeatsLeft = repeat;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->state = targetFor(target, paused);
    timer->state->liveEntries++;
    timer->key = key;
    timer->interval = interval;
    timer->repeatsLeft = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->delayDone = timer->delay <= 0.0f;
    // Appending to m_timers now would let the running loop reach the new timer in this same frame.
    if (m_updating) {
        m_pendingTimers.push_back(std::move(timer));
        m_needsSweep = true;
    } else {
        m_timers.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Timer* timer = findTimer(key, target);
    if (!timer)
        return;
    retire(*timer);
    if (!m_updating)
        sweep();
    forgetTargetIfEmpty(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    if (!callback)
        return;
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->state = targetFor(target, paused);
    entry->state->liveEntries++;  // before dropping the old entry, so the target keeps its state
    entry->priority = priority;
    // The new entry is in no list yet, so this can only drop the old one.
    unscheduleUpdate(target);
    if (m_updating) {
        m_pendingUpdates.push_back(std::move(entry));
        m_needsSweep = true;
        return;
    }
    // upper_bound lands behind equal priorities: a new 0 among 0, 0, 5 goes to index 2.
    auto at = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                               [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    m_updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    bool found = false;
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& entry : *list) {
            if (!entry->removed && entry->target == target) {
                retire(*entry);
                found = true;
            }
        }
    }
    if (!found)
        return;
    if (!m_updating)
        sweep();
    forgetTargetIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    for (const auto* list : {&m_updates, &m_pendingUpdates}) {
        for (const auto& entry : *list) {
            if (!entry->removed && entry->target == target)
                return true;
        }
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (!findTarget(target))
        return;
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& timer : *list) {
            if (!timer->removed && timer->target == target) {
                retire(*timer);
            }
        }
    }
    unscheduleUpdate(target);
    if (!m_updating)
        sweep();
    forgetTargetIfEmpty(target);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& timer : *list) {
            if (!timer->removed) {
                retire(*timer);
            }
        }
    }
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& entry : *list) {
            if (!entry->removed && entry->priority != kPrioritySystem) {
                retire(*entry);
            }
        }
    }
    if (!m_updating)
        sweep();
}

// Does nothing for a target without a state, so a pause made before anything is scheduled is not
// remembered.
void Scheduler::pauseTarget(const void* target) {
    if (TargetState* state = findTarget(target))
        state->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (TargetState* state = findTarget(target))
        state->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    TargetState* state = findTarget(target);
    return state && state->paused;
}

size_t Scheduler::timerCount() const {
    size_t count = 0;
    for (const auto* list : {&m_timers, &m_pendingTimers}) {
        count += std::count_if(list->begin(), list->end(), [](const auto& t) { return !t->removed; });
    }
    return count;
}

// The initial delay takes the place of the first interval. With delay 1, interval 0.5 and steps of
// 0.4, the first call comes on the third step and is passed 1.2; the next comes two steps later
// and is passed 0.8.
void Scheduler::fireTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (!timer.delayDone) {
        // The epsilon keeps rounding in the summed deltas from pushing a call into the next frame.
        if (timer.elapsed + kTimeEpsilon < timer.delay)
            return;
        timer.delayDone = true;
    } else if (timer.elapsed + kTimeEpsilon < timer.interval) {
        return;
    }
    const float elapsed = static_cast<float>(timer.elapsed);
    timer.elapsed = 0.0;
    if (timer.repeatsLeft == 0) {
        // Gone before its last call, so the callback can schedule the same key afresh.
        retire(timer);
    } else if (timer.repeatsLeft != kRepeatForever) {
        timer.repeatsLeft--;
    }
    // Copy: the callback may re-schedule (replacing the stored callback) or drop this very timer.
    Callback callback = timer.callback;
    callback(elapsed);
}

void Scheduler::update(float dt) {
    if (m_updating) {
        log("Scheduler: update() called from inside a callback; ignored");
        return;
    }
    // A negative product becomes 0, so time never runs backwards; timers with interval 0 still
    // fire on such a frame.
    dt = std::max(0.0f, dt * m_timeScale);
    // Runs before m_updating is set, so whatever these functions schedule goes straight into the
    // live lists and takes part in this frame.
    runQueuedFunctions();
    m_updating = true;
    // Entries are only appended to the pending lists or marked removed while updating, so the
    // indices stay valid.
    for (size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry& entry = *m_updates[i];
        if (entry.removed || entry.state->paused)
            continue;
        Callback callback = entry.callback;
        callback(dt);
    }
    for (size_t i = 0; i < m_timers.size(); ++i) {
        Timer& timer = *m_timers[i];
        if (timer.removed || timer.state->paused)
            continue;
        fireTimer(timer, dt);
    }
    m_updating = false;
    sweep();
}

void Scheduler::performInEngineThread(std::function<void()> function) {
    if (!function)
        return;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queued.push_back(std::move(function));
}

// Takes the whole queue under the lock but runs it unlocked, since a function that calls
// performInEngineThread() would otherwise lock the same mutex twice.
void Scheduler::runQueuedFunctions() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        functions.swap(m_queued);
    }
    for (auto& function : functions)
        function();  // what these queue waits for the next frame
}

// Drops flagged entries, admits the pending ones, and erases empty states last, when no entry
// points to them any more. Whoever adds to a pending list must set m_needsSweep, or the early
// return leaves the entry waiting.
void Scheduler::sweep() {
    if (!m_needsSweep)
        return;
    m_needsSweep = false;
    auto isRemoved = [](const auto& e) { return e->removed; };
    std::erase_if(m_timers, isRemoved);
    std::erase_if(m_updates, isRemoved);
    for (auto& timer : m_pendingTimers) {
        if (!timer->removed)
            m_timers.push_back(std::move(timer));
    }
    m_pendingTimers.clear();
    std::vector<std::unique_ptr<UpdateEntry>> pending;
    pending.swap(m_pendingUpdates);
    for (auto& entry : pending) {
        if (entry->removed)
            continue;
        auto at =
            std::upper_bound(m_updates.begin(), m_updates.end(), entry->priority,
                             [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
        m_updates.insert(at, std::move(entry));
    }
    std::erase_if(m_targets, [](const auto& kv) { return kv.second->liveEntries == 0; });
}

}  // namespace engine
