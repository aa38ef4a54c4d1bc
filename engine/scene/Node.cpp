/*
 * Implements the scene tree: child ownership and order, transforms, the running life cycle and
 * drawing. A parent holds a reference to its children while they point back without one, so
 * ownership runs downwards only. onEnter, onExit and cleanup walk the subtree; the first two also
 * resume and pause the node's timers and actions, and cleanup drops them. Sorting is deferred:
 * addChild and reorderChild raise a flag, and getChildren, visit and the subtree walks sort when
 * it is set. Transforms are not cached but computed on each call from the stored position, anchor,
 * rotation, scale and size.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Scheduling.h"

namespace engine {

namespace {
// Ties between equal z-orders go to the earlier arrival; one counter for the whole process.
unsigned g_nextOrderOfArrival = 0;
}  // namespace

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // The action manager retains nodes that have actions, so only timers can be left here (and none
    // once the scheduling is gone: do not bring it back to life).
    if (Scheduling::hasInstance())
        getScheduler()->unscheduleAllForTarget(this);
    // A child held elsewhere can outlive this node, so its parent pointer is cleared before the
    // reference is given up. No exit callbacks run here.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_userObject)
        m_userObject->release();
}

Scheduler* Node::getScheduler() const {
    return &Scheduling::getInstance().getScheduler();
}

ActionManager* Node::getActionManager() const {
    return &Scheduling::getInstance().getActionManager();
}

// --- children ---

void Node::addChild(Node* child) {
    // Passes on the z-order and tag the child already has, so values set before adding survive.
    if (child)
        addChild(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder) {
    if (child)
        addChild(child, zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) {
        log("Node: addChild needs a child other than the node itself");
        return;
    }
    if (child->m_parent) {
        log("Node: the child already has a parent; not added");
        return;
    }
    // Catches cycles: with A holding B and B holding C, adding A to C climbs to B, then A, and is
    // refused. A cycle would make the loops that climb m_parent, such as nodeToWorldTransform, run
    // forever.
    for (const Node* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child) {
            log("Node: a node cannot become a child of its own descendant; not added");
            return;
        }
    }
    child->retain();
    child->m_parent = this;
    child->m_tag = tag;
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = ++g_nextOrderOfArrival;
    m_children.push_back(child);
    m_childrenNeedSort = true;
    // A running parent has already entered, so the child gets its entry callbacks here, once it is
    // linked and retained. Otherwise it gets them when the parent enters.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::sortChildrenIfNeeded() const {
    if (!m_childrenNeedSort)
        return;
    // std::sort is not stable, so the arrival number settles ties. Children with (z, arrival) of
    // (0, 5), (-1, 9) and (0, 3) end up as (-1, 9), (0, 3), (0, 5).
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder
                                          : a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenNeedSort = false;
}

// This is the live list, not a copy: adding or removing children while iterating over it
// invalidates the iterators, so callers that do so need their own copy.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return m_children;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->m_tag == tag)
            return child;
    }
    return nullptr;
}

template <class Fn>
void Node::forEachChildSafely(Fn fn) {
    sortChildrenIfNeeded();
    // The snapshot's references let fn add or remove children freely. A child added meanwhile is
    // not in it and is not called.
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this)
            fn(child.get());
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so the node must not be used after this call unless
    // the caller retains it.
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node: no child with tag %d to remove", tag);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    child->retain();  // alive through its own exit callbacks
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Exit comes before clean-up and both before unlinking, so the callbacks can still reach the
    // parent. Without clean-up, timers and actions stay paused and resume if the node enters
    // again.
    if (cleanup)
        child->cleanup();
    // Callbacks may have detached it already.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end() && child->m_parent == this) {
        m_children.erase(it);
        child->m_parent = nullptr;
        // Gives back the reference taken by addChild; the release below matches the retain at the
        // top of this method.
        child->release();
    }
    child->release();
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Taken out first: whatever the callbacks add meanwhile stays.
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup)
            child->cleanup();
        // The parent pointer stays set until the callbacks have run, so they can still reach this
        // node.
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this)
        return;
    child->m_zOrder = zOrder;
    // A fresh arrival number puts the child behind its equals, even when its z-order does not
    // change: with A and B both at 0, reorderChild(A, 0) makes A draw after B.
    child->m_orderOfArrival = ++g_nextOrderOfArrival;
    m_childrenNeedSort = true;
}

void Node::setZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        // Without a parent there is nothing to sort; the value is used when the node is added
        // without an explicit z-order.
        m_zOrder = z;
    }
}

void Node::setUserObject(Ref* object) {
    // Retaining before releasing keeps the object alive when the same one is set again.
    if (object)
        object->retain();
    if (m_userObject)
        m_userObject->release();
    m_userObject = object;
}

// --- transform ---

void Node::setPosition(const Point& position) {
    m_position = position;
}

void Node::setAnchorPoint(const Point& anchor) {
    m_anchorPoint = anchor;
}

Point Node::getAnchorPointInPoints() const {
    return Point(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float sx, float sy) {
    // Goes through the virtual setters, so a subclass that overrides them also sees changes made
    // by either setScale.
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx) {
    m_scaleX = sx;
}

void Node::setScaleY(float sy) {
    m_scaleY = sy;
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
}

AffineTransform Node::nodeToParentTransform() const {
    // Scale and rotate about the anchor, then put the anchor at the position (or, when the anchor is
    // ignored, put the unrotated origin there).
    const Point anchor = getAnchorPointInPoints();
    Point at = m_position;
    if (m_ignoreAnchorPointForPosition)
        at += anchor;
    // The steps apply to a point from last to first. With size 100x40, anchor (0.5, 0.5), position
    // (200, 100), scale 2 and no rotation, the corner (0, 0) moves to (-50, -20), scales to (-100,
    // -40) and lands at (100, 60). The angle is negated because m_rotation counts clockwise.
    return AffineTransform::identity()
        .translated(at.x, at.y)
        .rotated(-degreesToRadians(m_rotation))
        .scaled(m_scaleX, m_scaleY)
        .translated(-anchor.x, -anchor.y);
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverse();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    // Climbs from the nearest parent to the root, putting each ancestor's transform outside the
    // result so far. The cost grows with depth on every call.
    for (const Node* p = m_parent; p; p = p->m_parent)
        transform = p->nodeToParentTransform().concat(transform);
    return transform;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Rect Node::boundingBox() const {
    // Covers this node's own content size only; children reaching beyond it do not count.
    return nodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height));
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // With size 100x40 and a centred anchor the offset is (50, 20), so a point at (60, 25) in node
    // space comes out as (10, 5).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

float Node::getDisplayedOpacity() const {
    // Ancestors that do not cascade are skipped, but those above them still count. With own
    // opacity 255, a non-cascading parent at 0 and a cascading grandparent at 51, the result is
    // 0.2.
    float opacity = m_opacity / 255.0f;
    for (const Node* p = m_parent; p; p = p->m_parent) {
        if (p->m_cascadeOpacity)
            opacity *= p->m_opacity / 255.0f;
    }
    return opacity;
}

// --- life in the running scene ---

void Node::onEnter() {
    // Set before the children enter, so an action or timer they start on this node is not paused.
    // A child they add here is entered by addChild and is absent from the walk's snapshot, so it
    // enters once.
    m_running = true;
    resumeSchedulerAndActions();
    forEachChildSafely([](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit: a child that removes itself in its onExit then gets no
    // second round of exit callbacks from detachChild.
    m_running = false;
    forEachChildSafely([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    // Pausing is not enough for a node that is being dropped, since the action manager would go on
    // retaining it for its remaining actions.
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction with no action");
        return nullptr;
    }
    // Outside the running scene the action is added paused, and resumeSchedulerAndActions starts
    // it in onEnter.
    getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::numberOfRunningActions() const {
    return getActionManager()->numberOfRunningActionsInTarget(this);
}

// --- timers ---

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds this without a reference; unscheduling in cleanup or in the destructor is
    // what keeps it from outliving the node.
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !m_running);
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    getScheduler()->schedule(std::move(callback), this, key, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    // Zero extra repeats makes the timer run once, after the delay.
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllSelectors() {
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!m_visible)
        return;
    sortChildrenIfNeeded();
    const AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    // Follows the same rule as getDisplayedOpacity, worked out on the way down. At opacity 0
    // without cascading, this node draws with 0 while its children still receive parentOpacity.
    const float opacity = parentOpacity * (m_opacity / 255.0f);
    const float childrenOpacity = m_cascadeOpacity ? opacity : parentOpacity;
    // By index, re-reading the size: a child may remove itself or others while it is visited.
    // Afterwards, carry on after it (or, when it is gone, at the slot it left).
    size_t i = 0;
    auto visitChildAt = [&](size_t index) {
        Node* child = m_children[index];
        // Keeps the child alive through its own visit, so its address can still be compared and
        // searched for afterwards.
        child->retain();
        child->visit(renderer, toWorld, childrenOpacity);
        size_t next = index + 1;
        // With A, B, C and B at index 1: if B removes itself, C moves into slot 1 and next stays
        // 1; if B removes A, B is found at 0 and next is again 1. Either way C follows, neither
        // skipped nor visited twice.
        if (index >= m_children.size() || m_children[index] != child) {  // the children changed
            auto it = std::find(m_children.begin(), m_children.end(), child);
            next = it == m_children.end() ? index : static_cast<size_t>(it - m_children.begin()) + 1;
        }
        child->release();
        return next;
    };
    // Relies on the sorted order: this loop stops at the first child with z-order 0 or more, and
    // the loop after draw() carries on from the same index.
    while (i < m_children.size() && m_children[i]->m_zOrder < 0)
        i = visitChildAt(i);
    draw(renderer, toWorld, opacity);
    while (i < m_children.size())
        i = visitChildAt(i);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

}  // namespace engine
