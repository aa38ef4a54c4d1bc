#pragma once
// Runs the actions of every node. Owned by Scheduling and updated by the scheduler each frame.
//
// Ownership: the manager retains each action and, while a node has actions, the node itself (so a
// node removed from its parent inside one of its own action callbacks stays alive until that step
// is over). Removing a node with clean-up (or stopping its actions) lets go of both.
// Order: targets in order of their first action, each target's actions in the order they were run.
// Actions added during update() get their first step on the next frame. Removing any action during
// update() is safe and it never steps again. An action removed from inside its own step (a callback
// of its sequence stopping it, or stopping every action of its node) still finishes that step:
// whatever else falls due in it, such as the next instant actions of the sequence, runs, and then
// the action is stopped. So "wait, clean up (stopping all actions), go on" sequences go on.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target now (startWithTarget); it steps from the next update().
    // `paused` applies when the target has no actions yet; otherwise the target's state is kept.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);  // the first action with the tag
    Action* getActionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;

    // A target's paused state lives with its actions (forgotten when it has none).
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Element;

    Element* find(const Node* target) const;
    void removeActionAt(Element& element, size_t index);
    void removeElementIfEmpty(Element& element);
    void compact();

    std::vector<std::unique_ptr<Element>> m_elements;  // in order of the targets' first action
    std::unordered_map<const Node*, Element*> m_byTarget;
    bool m_updating = false;
    Action* m_stepping = nullptr;  // the action inside step() right now
    bool m_steppingRemoved = false;
};

}  // namespace engine
