/*
 * Steps the actions of each node that has some, keeping one element per node in an ordered list
 * for stepping and in a map for lookup. Adding retains the action and, with a new element, the
 * node; removal gives both back. A step may call back into the manager, so nothing is erased
 * during update(): removed actions leave null slots, emptied elements stay, and compact() clears
 * both afterwards.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Element {
    Node* target = nullptr;        // retained while the element exists
    std::vector<Action*> actions;  // retained; null = removed during update()
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Goes through the normal removal, so actions still running are stopped and their nodes
    // released.
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    // One node at a time: an instance keeps the state of the run it is in.
    if (Element* owner = find(action->getOriginalTarget());
        owner && std::find(owner->actions.begin(), owner->actions.end(), action) != owner->actions.end()) {
        log("ActionManager: the action already runs on a node");
        return;
    }
    // An element emptied earlier in the same update is still found here and used again, with its
    // place in the order and its paused flag.
    Element* element = find(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        // One reference per element, however many actions it holds; removeElementIfEmpty() or
        // compact() releases it.
        target->retain();
        element = created.get();
        // A plain pointer is enough: the element lives on the heap and does not move when
        // m_elements grows.
        m_byTarget[target] = element;
        m_elements.push_back(std::move(created));
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

// Stops one action and drops the list's reference to it. The index must name a slot that is not
// null. During an update the slot is only nulled, so later slots keep their index. An element left
// empty is the caller's business.
void ActionManager::removeActionAt(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (m_updating) {
        element.actions[index] = nullptr;
    } else {
        element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (action == m_stepping) {
        m_steppingRemoved = true;  // stopped once its step is over; the update keeps it alive
    } else {
        // Must come before the release below, which may delete the action.
        action->stop();
    }
    action->release();
}

void ActionManager::removeElementIfEmpty(Element& element) {
    if (m_updating)
        return;  // compact() does it after the update
    if (!element.actions.empty())
        return;
    // Copied out because erasing the element destroys it before the node is released.
    Node* target = element.target;
    m_byTarget.erase(target);
    std::erase_if(m_elements, [&](const std::unique_ptr<Element>& e) { return e.get() == &element; });
    target->release();  // may delete the node: the element is gone by now
}

void ActionManager::removeAllActions() {
    // Collected first, since each removal outside an update erases from m_elements.
    std::vector<Node*> targets;
    for (const auto& element : m_elements)
        targets.push_back(element->target);
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    // Backwards, because outside an update each removal shortens the list and shifts what follows.
    for (size_t i = element->actions.size(); i-- > 0;) {
        if (element->actions[i])
            removeActionAt(*element, i);
    }
    removeElementIfEmpty(*element);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    // The current target is forgotten on stop(), so the lookup uses the original one. It is null
    // for an action that was never started, and no element has a null node.
    Node* target = action->getOriginalTarget();
    Element* element = find(target);
    if (!element)
        return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end())
        return;
    removeActionAt(*element, static_cast<size_t>(it - element->actions.begin()));
    removeElementIfEmpty(*element);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeActionAt(*element, i);
            removeElementIfEmpty(*element);
            // The element may have been destroyed by the clean-up, so the loop must not go on.
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Element* element = find(target);
    if (!element)
        return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag)
            return action;
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element)
        return 0;
    // Slots nulled during an update do not count: three actions with two just removed give 1.
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    if (m_updating)
        return;  // no nested updates
    m_updating = true;
    // Elements and actions are only appended or nulled while updating: indices stay valid, and
    // whatever was added during this update waits for the next one.
    const size_t elementCount = m_elements.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element& element = *m_elements[i];
        const size_t actionCount = element.actions.size();
        // The pause is checked before each action, so a callback that pauses its own node holds
        // back the node's remaining actions in this frame.
        for (size_t j = 0; j < actionCount && !element.paused; ++j) {
            Action* action = element.actions[j];
            if (!action)
                continue;
            action->retain();  // its own step may remove it
            m_stepping = action;
            m_steppingRemoved = false;
            action->step(dt);
            m_stepping = nullptr;
            if (m_steppingRemoved) {
                // Unless the step ran it again (on this or another node).
                Element* owner = find(action->getOriginalTarget());
                // If the action was started again, stop() would clear the target its new run has
                // just received.
                bool runsAgain = owner && std::find(owner->actions.begin(), owner->actions.end(), action) !=
                                              owner->actions.end();
                if (!runsAgain)
                    action->stop();
            } else if (element.actions[j] == action && action->isDone()) {
                // The slot still holds the action, so it ended by itself and was not removed
                // during the step.
                removeActionAt(element, j);
            }
            action->release();
        }
    }
    m_updating = false;
    // Comes after the flag is cleared, so node destructors run by the releases can remove actions
    // directly.
    compact();
}

// Drops the null slots, then the elements left empty. Their nodes are collected first, as the
// elements holding the pointers are destroyed before the releases.
void ActionManager::compact() {
    std::vector<Node*> released;
    for (auto& element : m_elements) {
        std::erase(element->actions, nullptr);
        if (element->actions.empty()) {
            m_byTarget.erase(element->target);
            released.push_back(element->target);
        }
    }
    std::erase_if(m_elements, [](const std::unique_ptr<Element>& e) { return e->actions.empty(); });
    // Last: releasing may delete nodes whose destructors call back into the manager.
    for (Node* target : released)
        target->release();
}

}  // namespace engine
