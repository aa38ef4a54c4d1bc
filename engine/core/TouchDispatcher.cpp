/*
 * Offers each new touch to the registered delegates in priority order and records in each handler
 * which touch ids it claimed. Moves, ends and cancels share one path, dispatchFollowUp(), which
 * visits only handlers holding a claim on that id. Both paths walk a copy of the handler list, so
 * callbacks may change the registration freely, and the `removed` flag tells the walk which copied
 * handlers to skip.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>
#include <set>

#include "engine/core/TouchDelegate.h"

namespace engine {

struct TouchDispatcher::Handler {
    TouchDelegate* delegate;
    int priority;
    bool swallows;
    unsigned order;
    // Seen through the shared_ptr by every list copy still being walked, which erasing from
    // m_handlers alone would not reach.
    bool removed = false;
    std::set<int> claimed;  // ids of the touches this delegate claimed
};

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) const {
    for (const auto& handler : m_handlers) {
        if (handler->delegate == delegate)
            return handler.get();
    }
    return nullptr;
}

// `order` never changes after registration, so a delegate moved to another priority and back
// returns to its old place among its equals.
void TouchDispatcher::sortHandlers() {
    std::stable_sort(m_handlers.begin(), m_handlers.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate)
        return;
    // The handler is kept, and with it its order and the touches it has claimed.
    if (Handler* existing = find(delegate)) {
        existing->priority = priority;
        existing->swallows = swallowsTouches;
        sortHandlers();
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    handler->order = m_nextOrder++;
    m_handlers.push_back(std::move(handler));
    sortHandlers();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [delegate](const auto& handler) { return handler->delegate == delegate; });
    if (it == m_handlers.end())
        return;
    (*it)->removed = true;  // a dispatch in progress holds its own reference and skips it
    m_handlers.erase(it);
}

void TouchDispatcher::removeAllDelegates() {
    for (const auto& handler : m_handlers)
        handler->removed = true;
    m_handlers.clear();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (Handler* handler = find(delegate)) {
        handler->priority = priority;
        sortHandlers();
    }
}

void TouchDispatcher::setSwallowsTouches(bool swallowsTouches, TouchDelegate* delegate) {
    if (Handler* handler = find(delegate))
        handler->swallows = swallowsTouches;
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    return find(delegate) != nullptr;
}

int TouchDispatcher::getPriority(const TouchDelegate* delegate) const {
    const Handler* handler = find(delegate);
    return handler ? handler->priority : 0;
}

void TouchDispatcher::touchesBegan(int id, const Point& point) {
    // The old touch is cancelled at its last known location, so its claimers see it finish before
    // the id is used again.
    if (m_touches.count(id))
        touchesCancelled(id, m_touches[id]->getLocation());
    RefPtr<Touch> touch(new Touch());
    touch->release();  // the RefPtr holds the only reference
    touch->setTouchInfo(id, point);
    m_touches[id] = touch;

    // Copying the list keeps the handlers alive and fixes the order for this event, even if a
    // callback re-sorts or removes some.
    const auto snapshot = m_handlers;
    for (const auto& handler : snapshot) {
        if (handler->removed)
            continue;
        if (!handler->delegate->touchBegan(touch.get()))
            continue;
        // A delegate that unregistered itself while claiming still swallows, but gets nothing more.
        if (!handler->removed)
            handler->claimed.insert(id);
        if (handler->swallows)
            break;
    }
}

void TouchDispatcher::touchesMoved(int id, const Point& point) {
    dispatchFollowUp(id, point, Phase::Moved);
}
void TouchDispatcher::touchesEnded(int id, const Point& point) {
    dispatchFollowUp(id, point, Phase::Ended);
}
void TouchDispatcher::touchesCancelled(int id, const Point& point) {
    dispatchFollowUp(id, point, Phase::Cancelled);
}

// Collects the ids first, because each cancel erases from m_touches and would invalidate an
// iterator over it.
void TouchDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Point>> down;
    for (const auto& [id, touch] : m_touches)
        down.emplace_back(id, touch->getLocation());
    for (const auto& [id, point] : down)
        touchesCancelled(id, point);
}

// Goes on past claimers that do not swallow and stops at the first that does. If A claims without
// swallowing and B behind it claims and swallows, a move reaches A, then B, and nobody after.
void TouchDispatcher::dispatchFollowUp(int id, const Point& point, Phase phase) {
    auto found = m_touches.find(id);
    if (found == m_touches.end())
        return;
    // This reference keeps the touch alive for the callbacks after the map entry is erased.
    RefPtr<Touch> touch = found->second;
    touch->setTouchInfo(id, point);
    // Erased before any callback runs, so a callback that cancels all touches does not finish this
    // one a second time.
    if (phase != Phase::Moved)
        m_touches.erase(found);

    const auto snapshot = m_handlers;
    for (const auto& handler : snapshot) {
        if (handler->removed || !handler->claimed.count(id))
            continue;
        if (phase != Phase::Moved)
            handler->claimed.erase(id);
        // Read before the callback, which may change the setting; the value at delivery decides.
        const bool swallows = handler->swallows;
        switch (phase) {
            case Phase::Moved:
                handler->delegate->touchMoved(touch.get());
                break;
            case Phase::Ended:
                handler->delegate->touchEnded(touch.get());
                break;
            case Phase::Cancelled:
                handler->delegate->touchCancelled(touch.get());
                break;
        }
        if (swallows)
            break;
    }
}

}  // namespace engine
