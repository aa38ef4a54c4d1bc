/*
 * Tests the scene node: order and lookup of its children, conversion between coordinate spaces,
 * drawing, and how timers and actions follow a node as it enters, leaves and is cleaned up. Nodes
 * mostly hang under the fixture's running root; a test steps frames or calls visit() itself and
 * then looks at the result. RecordingNode writes its draws into a DrawLog on the test's stack, so
 * the log has to outlive every visit. Stepping frames drains the autorelease pool, so a test that
 * still needs a node after its parent has let go holds it in a RefPtr.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_node/FrameTest.h"
#include "engine/actions/Actions.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

using testing::FrameTest;

// Records what visit() draws, in order.
struct DrawLog {
    // The two lists grow together: the same index in both belongs to the same draw.
    std::vector<std::string> names;
    std::vector<float> opacities;
};

class RecordingNode : public Node {
  public:
    static RecordingNode* create(DrawLog* log, std::string name) {
        auto* node = new RecordingNode();
        // The log is borrowed, not owned.
        node->m_log = log;
        node->m_name = std::move(name);
        node->autorelease();
        return node;
    }
    // The draw is recorded before onDraw runs, so a node that removes itself in the hook still
    // appears in the log.
    void draw(Renderer&, const AffineTransform&, float opacity) override {
        m_log->names.push_back(m_name);
        m_log->opacities.push_back(opacity);
        if (onDraw)
            onDraw();
    }
    std::function<void()> onDraw;

  private:
    DrawLog* m_log = nullptr;
    std::string m_name;
};

// The tags in the order in which the node stores its children.
std::vector<int> tagsOf(const Node* node) {
    std::vector<int> tags;
    for (const Node* child : node->getChildren())
        tags.push_back(child->getTag());
    return tags;
}

TEST_F(FrameTest, ChildrenSortByZAndKeepOrderOfArrivalAmongEqualZ) {
    // Each child's tag is its index here, so the tags show the order of arrival. Tag 3 has z -1,
    // tags 1 and 4 have z 0, tags 0 and 2 have z 1, which gives 3, 1, 4, 0, 2.
    const int zs[] = {1, 0, 1, -1, 0};
    for (int i = 0; i < 5; ++i)
        m_root->addChild(Node::create(), zs[i], i);
    EXPECT_EQ(tagsOf(m_root), (std::vector<int>{3, 1, 4, 0, 2}));
    m_root->reorderChild(m_root->getChildByTag(1), 0);  // moves behind its equals
    EXPECT_EQ(tagsOf(m_root), (std::vector<int>{3, 4, 1, 0, 2}));
    // No visit happens between the change of z and the check, so the list must already be in order
    // when it is read.
    m_root->getChildByTag(3)->setZOrder(5);
    EXPECT_EQ(tagsOf(m_root), (std::vector<int>{4, 1, 0, 2, 3}));
}

TEST_F(FrameTest, ChildrenByTag) {
    Node* a = addNode();
    m_root->addChild(Node::create(), 0, 7);
    m_root->addChild(Node::create(), 0, 7);
    a->setTag(3);
    EXPECT_EQ(m_root->getChildByTag(3), a);
    EXPECT_EQ(m_root->getChildByTag(7), m_root->getChildren()[1]);  // the first one
    EXPECT_EQ(m_root->getChildByTag(99), nullptr);
    // Two children carry tag 7 and just one of them goes: three children become two, and a lookup
    // by 7 still finds the other.
    m_root->removeChildByTag(7);
    EXPECT_EQ(m_root->getChildrenCount(), 2u);
    EXPECT_NE(m_root->getChildByTag(7), nullptr);
}

TEST_F(FrameTest, ChildWithAParentOrAnAncestorIsNotAdded) {
    Node* child = addNode();
    Node* other = addNode();
    // The child keeps its first parent; it is not moved over.
    other->addChild(child);
    EXPECT_EQ(child->getParent(), m_root);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    grandchild->addChild(child);  // would make a loop
    grandchild->addChild(grandchild);
    // Without a parent, the child is no longer refused for having one, so the next call depends on
    // the ancestor check alone. No frame runs in this test, so the pool still holds the detached
    // child.
    m_root->removeChild(child, false);
    grandchild->addChild(child);  // detached now, but still its ancestor
    EXPECT_EQ(grandchild->getChildrenCount(), 0u);
}

// One row of the bounding box table; expected is in the parent's coordinates.
struct BoxCase {
    const char* name;
    Point anchor;
    Point position;
    float scaleX, scaleY;
    float rotation;
    bool ignoreAnchor;
    Rect expected;
};

class BoundingBox : public FrameTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, AppliesAnchorScaleAndRotation) {
    const BoxCase& c = GetParam();
    Node* node = addNode();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    Rect box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3f);
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3f);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
}

// The node measures 100 × 50. A centred anchor puts the origin at 200 - 50 = 150 and 100 - 25 =
// 75. Scaled by 2 and 0.5 it is 200 × 25 around the same point, so the origin is (100, 87.5).
// Doubled and turned by 90 the sides swap to 100 × 200, which gives (150, 0).
INSTANTIATE_TEST_SUITE_P(
    Node, BoundingBox,
    ::testing::Values(
        BoxCase{"Plain", {0, 0}, {10, 20}, 1, 1, 0, false, Rect(10, 20, 100, 50)},
        BoxCase{"CentredAnchor", {0.5f, 0.5f}, {200, 100}, 1, 1, 0, false, Rect(150, 75, 100, 50)},
        BoxCase{
            "ScaledAboutTheAnchor", {0.5f, 0.5f}, {200, 100}, 2, 0.5f, 0, false, Rect(100, 87.5f, 200, 25)},
        BoxCase{"RotatedQuarterTurn", {0.5f, 0.5f}, {200, 100}, 2, 2, 90, false, Rect(150, 0, 100, 200)},
        // Clockwise: the right edge (x = 100) of a box anchored at its origin goes down.
        BoxCase{"RotatedClockwiseAboutOrigin", {0, 0}, {0, 0}, 1, 1, 90, false, Rect(0, -100, 50, 100)},
        BoxCase{"IgnoredAnchorPutsOriginAtPosition",
                {0.5f, 0.5f},
                {10, 20},
                1,
                1,
                0,
                true,
                Rect(10, 20, 100, 50)}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(FrameTest, WorldAndNodeSpaceConvertBothWays) {
    Node* parent = addNode();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setRotation(-30);
    parent->addChild(child);

    // The parent turned a quarter clockwise and doubled: its +x points down the screen.
    Point world = parent->convertToWorldSpace(Point(10, 0));
    // The scale makes (10, 0) into (20, 0), the quarter turn makes that (0, -20), and the position
    // moves it to (100, 80).
    EXPECT_NEAR(world.x, 100, 1e-3f);
    EXPECT_NEAR(world.y, 80, 1e-3f);
    // The child's anchor is its position in the parent.
    Point anchorWorld = child->convertToWorldSpaceAR(Point(0, 0));
    // The child sits at (10, 0) in its parent, the point converted above. Its own rotation of -30
    // turns about the anchor and so cannot move this point.
    EXPECT_NEAR(anchorWorld.x, world.x, 1e-3f);
    EXPECT_NEAR(anchorWorld.y, world.y, 1e-3f);

    // Each pair of conversions must undo itself. The AR pair measures from the anchor, here (20,
    // 10) inside the 40 × 20 child, and the plain pair from the child's origin.
    for (Point p : {Point(0, 0), Point(13, -7), Point(-250, 400)}) {
        Point back = child->convertToNodeSpace(child->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        Point backAR = child->convertToNodeSpaceAR(child->convertToWorldSpaceAR(p));
        EXPECT_NEAR(backAR.x, p.x, 1e-3f);
        EXPECT_NEAR(backAR.y, p.y, 1e-3f);
    }
}

TEST_F(FrameTest, VisitDrawsNegativeZFirstAndMultipliesOpacityThroughCascadingNodes) {
    DrawLog log;
    RecordingNode* grandparent = RecordingNode::create(&log, "grandparent");
    grandparent->setOpacity(0);  // not cascading (the default): its subtree still shows
    addNode(grandparent);
    RecordingNode* parent = RecordingNode::create(&log, "parent");
    parent->setOpacity(128);
    parent->setCascadeOpacityEnabled(true);
    grandparent->addChild(parent);
    // Added before the child with the lower z, so the drawing order must come from z and not from
    // arrival.
    parent->addChild(RecordingNode::create(&log, "above"), 1);
    parent->addChild(RecordingNode::create(&log, "below"), -1);
    RecordingNode* half = RecordingNode::create(&log, "child");
    half->setOpacity(128);
    parent->addChild(half, 0);
    RecordingNode* hidden = RecordingNode::create(&log, "hidden");
    hidden->setVisible(false);
    // Visible itself, but under an invisible node, so neither of the two may appear in the log.
    hidden->addChild(RecordingNode::create(&log, "underHidden"));
    parent->addChild(hidden, 2);

    NullRenderer renderer;
    m_root->visit(renderer, AffineTransform::identity(), 1.0f);
    EXPECT_EQ(log.names, (std::vector<std::string>{"grandparent", "below", "parent", "child", "above"}));
    // The parent's own factor is about 0.502. The child has the same opacity, so it is drawn with
    // p × p, about 0.252, while "below" is fully opaque itself and gets just p.
    const float p = 128.0f / 255.0f;
    EXPECT_EQ(log.opacities[0], 0.0f);
    EXPECT_NEAR(log.opacities[1], p, 1e-6f);
    EXPECT_NEAR(log.opacities[2], p, 1e-6f);
    EXPECT_NEAR(log.opacities[3], p * p, 1e-6f);
    EXPECT_NEAR(half->getDisplayedOpacity(), p * p, 1e-6f);
}

TEST_F(FrameTest, ChildRemovingSiblingsWhileDrawnIsSafe) {
    DrawLog log;
    RecordingNode* first = RecordingNode::create(&log, "first");
    RecordingNode* second = RecordingNode::create(&log, "second");
    RecordingNode* third = RecordingNode::create(&log, "third");
    addNode(first);
    addNode(second);
    addNode(third);
    // The hook changes the child list while the root is walking it. The first node is gone after
    // its own draw, the second must be skipped because its turn had not come, and the walk must
    // still reach the third.
    first->onDraw = [&] {
        first->removeFromParent();
        m_root->removeChild(second);
    };
    NullRenderer renderer;
    m_root->visit(renderer, AffineTransform::identity(), 1.0f);
    EXPECT_EQ(log.names, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(m_root->getChildrenCount(), 1u);
    // The second visit shows that the removals last and are not just skipped during the first
    // walk.
    log.names.clear();
    m_root->visit(renderer, AffineTransform::identity(), 1.0f);
    EXPECT_EQ(log.names, std::vector<std::string>{"third"});
}

TEST_F(FrameTest, EnterAndExitReachTheWholeSubtree) {
    class Counting : public Node {
      public:
        void onEnter() override {
            Node::onEnter();
            ++enters;
        }
        void onExit() override {
            Node::onExit();
            ++exits;
        }
        int enters = 0, exits = 0;
    };
    // Held by the test because the parent is taken out of the tree below and looked at afterwards;
    // it keeps its subtree alive in turn.
    RefPtr<Node> parent(Node::create());
    auto* grandchild = new Counting();
    grandchild->autorelease();
    Node* child = Node::create();
    // The subtree is put together while detached, so nothing in it runs until its top is added to
    // the running root.
    child->addChild(grandchild);
    parent->addChild(child);
    EXPECT_FALSE(grandchild->isRunning());
    m_root->addChild(parent.get());
    EXPECT_TRUE(grandchild->isRunning());
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(grandchild->isRunning());
    // Exactly one of each: neither building the subtree nor attaching it enters the grandchild a
    // second time.
    EXPECT_EQ(grandchild->enters, 1);
    EXPECT_EQ(grandchild->exits, 1);
    child->addChild(Node::create());  // not running: nothing enters
    EXPECT_FALSE(child->getChildren().back()->isRunning());
}

TEST_F(FrameTest, UserObjectIsRetainedAndReleased) {
    Node* node = addNode();
    RefPtr<Node> object(Node::create());
    // Drops the pool's reference. Only the RefPtr's remains, so the counts of 2 and 1 below come
    // from setUserObject alone.
    AutoreleasePool::getInstance().drain();
    node->setUserObject(object.get());
    EXPECT_EQ(object->getReferenceCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    int data = 5;
    // User data is a plain pointer, here to an int on the stack, and is handed back unchanged.
    node->setUserData(&data);
    EXPECT_EQ(node->getUserData(), &data);
}

TEST_F(FrameTest, TimersAndActionsRunOnlyWhileTheNodeIsRunning) {
    RefPtr<Node> node(Node::create());
    int ticks = 0;
    // Scheduled before the node is in a running tree: the timer and the action are accepted but
    // wait, so the first 10 frames change nothing.
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.0f, Point(60, 0)));
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);

    m_root->addChild(node.get());
    EXPECT_TRUE(node->isRunning());
    // 10 frames of a 60-frame move over 60 units give x = 10.
    frames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);

    node->removeFromParentAndCleanup(false);  // exits: paused, kept
    EXPECT_FALSE(node->isRunning());
    frames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(node->isScheduled("tick"));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    m_root->addChild(node.get());
    // 10 + 50 frames make up the full second. The action goes on from where it stopped, and the 10
    // frames outside the tree count for neither the move nor the timer.
    frames(50);
    EXPECT_EQ(ticks, 60);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
}

TEST_F(FrameTest, CleanupStopsActionsAndTimersOfTheWholeSubtree) {
    Node* parent = addNode();
    RefPtr<Node> child(Node::create());
    parent->addChild(child.get());
    int ticks = 0;
    for (Node* n : {parent, child.get()}) {
        // 0.5 s is 30 frames, so each of the two nodes ticks once before the removal.
        n->schedule([&](float) { ++ticks; }, "tick", 0.5f);
        n->scheduleUpdate();
        n->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    }
    frames(30);
    EXPECT_EQ(ticks, 2);
    // Holds the parent past its removal. The count of 1 checked later is this reference alone.
    RefPtr<Node> keep(parent);
    parent->removeFromParent();
    for (Node* n : {parent, child.get()}) {
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        EXPECT_FALSE(n->isScheduled("tick"));
    }
    EXPECT_FALSE(Scheduling::getInstance().getScheduler().isUpdateScheduled(child.get()));
    EXPECT_EQ(keep->getReferenceCount(), 1u);  // the action manager let go of it
    // Back in the running tree, kept timers would start again and add 2 ticks for each node within
    // 60 frames, so the unchanged count proves that they were dropped and not just paused.
    m_root->addChild(parent);
    frames(60);
    EXPECT_EQ(ticks, 2);
}

TEST_F(FrameTest, NodeRemovedFromItsParentInsideItsOwnActionCallback) {
    Node* node = addNode();
    int sameStep = 0, later = 0;
    // The move ends on frame 30 and the node is removed in that step. sameStep follows without any
    // delay, so it still runs; later would be due 0.1 s afterwards, around frame 36, well within
    // the frames run below.
    node->runAction(Sequence::create(
        MoveBy::create(0.5f, Point(30, 0)), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
        CallFunc::create([&] { ++sameStep; }), DelayTime::create(0.1f), CallFunc::create([&] { ++later; })));
    frames(29);
    EXPECT_EQ(m_root->getChildrenCount(), 1u);
    // The pool is drained after each frame and the test holds no reference, so node must not be
    // used after this line.
    frames(31);  // removed (and released) on frame 30; only the rest of that step still runs
    EXPECT_EQ(m_root->getChildrenCount(), 0u);
    EXPECT_EQ(sameStep, 1);
    EXPECT_EQ(later, 0);
}

TEST_F(FrameTest, NodeRemovingItselfFromItsUpdateAndTimers) {
    class SelfRemoving : public Node {
      public:
        void update(float) override { removeFromParent(); }
    };
    auto* updater = new SelfRemoving();
    updater->autorelease();
    // addNode returns the node it was given, so the update can be scheduled in the same statement.
    addNode(updater)->scheduleUpdate();
    Node* timed = addNode();
    // Due after 0.1 s, which is frame 6 of the 10 run below.
    timed->schedule([timed](float) { timed->removeFromParent(); }, "bye", 0.1f);
    frames(10);
    EXPECT_EQ(m_root->getChildrenCount(), 0u);
}

TEST_F(FrameTest, RemoveAllChildrenExitsAndCleansUpEach) {
    int ticks = 0;
    for (int i = 0; i < 3; ++i)
        addNode()->schedule([&](float) { ++ticks; }, "tick");
    // Each of the three timers ticks once here; the five frames after the removal must add nothing
    // to the 3.
    frames(1);
    m_root->removeAllChildren();
    frames(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(m_root->getChildrenCount(), 0u);
}

TEST_F(FrameTest, ScheduleOnceFiresAfterItsDelayOnly) {
    Node* node = addNode();
    int frame = 0, firedAt = 0;
    // 2 s are 120 frames. The loop goes on to 200 so that a second firing would overwrite firedAt.
    node->scheduleOnce([&](float) { firedAt = frame; }, "once", 2.0f);
    for (frame = 1; frame <= 200; ++frame)
        frames(1);
    EXPECT_EQ(firedAt, 120);
    EXPECT_FALSE(node->isScheduled("once"));
}

}  // namespace
}  // namespace engine
