#pragma once
// Targeted single-touch dispatch.
//
// Order: lower priority number first; equal priorities in order of addition.
// touchBegan goes to the delegates in that order. A delegate that returns true claims the touch and
// receives its moves, end and cancel; a swallowing claimer also stops the touchBegan from reaching
// the delegates after it (so it alone gets that touch), a non-swallowing one lets it go on.
// Delegates may be added, removed or re-prioritised from inside any callback: a removed delegate
// receives nothing further (not even the rest of the current event), an added one takes part from
// the next event and can only claim touches that begin after it was added.
// Delegates are not owned: remove one before it dies (Layer does so in onExit).
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Touch.h"

namespace engine {

class TouchDelegate;

class TouchDispatcher {
  public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Adding a delegate that is already registered updates its priority and swallowing in place.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    void setSwallowsTouches(bool swallowsTouches, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;
    int getPriority(const TouchDelegate* delegate) const;  // 0 when not registered
    size_t delegateCount() const { return m_handlers.size(); }

    // Host entry points, in design coordinates. A began for an id that is still down cancels the
    // old touch first; moves and ends of unknown ids are ignored.
    void touchesBegan(int id, const Point& point);
    void touchesMoved(int id, const Point& point);
    void touchesEnded(int id, const Point& point);
    void touchesCancelled(int id, const Point& point);
    // Cancels every touch that is down (the host calls it when the app loses focus).
    void cancelAllTouches();

  private:
    struct Handler;
    enum class Phase { Moved, Ended, Cancelled };

    Handler* find(const TouchDelegate* delegate) const;
    void sortHandlers();
    void dispatchFollowUp(int id, const Point& point, Phase phase);

    std::vector<std::shared_ptr<Handler>> m_handlers;  // sorted by (priority, order of addition)
    std::map<int, RefPtr<Touch>> m_touches;            // touches that are down, by id
    unsigned m_nextOrder = 0;
};

}  // namespace engine
