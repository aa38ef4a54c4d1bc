#pragma once
// The node tree: every visible or logical object of a scene is a Node.
//
// Coordinates: a node's position is where its anchor point sits in its parent's space; the anchor is
// a fraction of the content size ((0.5, 0.5) = centre; a plain Node's anchor is (0, 0)). Rotation is
// in degrees, clockwise positive.
// A parent retains its children. Actions and timers of a node run only while it is running
// (part of the running scene). The scheduler and action manager are those of Scheduling.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scheduler;
class ActionManager;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- children ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;             // first child with the tag, or null
    const std::vector<Node*>& getChildren() const;  // sorted by z-order, stable among equal z
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    virtual void removeFromParent();  // with clean-up
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();  // with clean-up
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);

    int getZOrder() const { return m_zOrder; }
    void setZOrder(int z);  // reorders within the parent
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // A raw pointer slot the node never touches, and a retained object slot.
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    Ref* getUserObject() const { return m_userObject; }
    void setUserObject(Ref* object);

    // --- transform ---
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    Point getAnchorPointInPoints() const;
    // Scenes and layers ignore their anchor for positioning (their origin sits at the position).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    float getScale() const { return m_scaleX; }  // meaningful when x and y scale are equal
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    // Bounding box of the content in the parent's space (anchor, scale and rotation applied).
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Same, relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;

    // --- look ---
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // 0..255. A node's opacity reaches its children only when it cascades: the game's object
    // sprites sit at opacity 0 while the actor nodes they carry as children stay visible.
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    // Off by default. On: children's displayed opacity is multiplied by this node's.
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    // Own opacity times that of every cascading ancestor, as 0..1 (what visit() passes to draw()).
    float getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }

    // --- life in the running scene ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops this node's actions and timers and those of its whole subtree.
    virtual void cleanup();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- timers ---
    // Per-frame update(dt) of this node.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);  // lower runs first; scheduleUpdate() is 0
    void unscheduleUpdate();
    virtual void update(float dt);
    // A named timer: interval 0 = every frame; repeat = extra runs after the first (kRepeatForever).
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing ---
    // Visits the subtree in z order (negative z below this node's own drawing, the rest above).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
    // Draws this node's own content; `opacity` is the displayed opacity 0..1.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity);

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

  protected:
    Node();
    void sortChildrenIfNeeded() const;
    void markTransformDirty() {}

    Point m_position;
    Point m_anchorPoint;
    Size m_contentSize;
    float m_rotation = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    Color3B m_color;
    int m_zOrder = 0;
    int m_tag = kInvalidTag;
    bool m_running = false;

  private:
    friend class NodeTestAccess;
    void detachChild(Node* child, bool cleanup);
    // Calls fn on each child (retained meanwhile) that is still a child when its turn comes.
    template <class Fn>
    void forEachChildSafely(Fn fn);

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_childrenNeedSort = false;
    unsigned m_orderOfArrival = 0;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;
};

}  // namespace engine
