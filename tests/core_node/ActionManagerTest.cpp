/*
 * Exercises running, stopping, pausing and tagging actions on nodes, above all when a callback
 * changes the actions while they are being stepped. The fixture supplies nodes and advances time
 * in frames of 1/60 s, so a move of 60 units in one second covers one unit per frame. The tests
 * compare positions and counts of running actions after a given number of frames.
 */
#include "engine/actions/ActionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_node/FrameTest.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using testing::FrameTest;

// A stopped sequence completes the step it is in, so the instant callback right after the stop
// still runs. The 0.5 s delay needs further steps, which no longer come, so the last callback is
// not reached in the two seconds run here.
TEST_F(FrameTest, ActionStoppingItselfFinishesTheStepItIsInAndNeverStepsAgain) {
    Node* node = addNode();
    int sameStep = 0, later = 0;
    // The callback captures this variable by reference and runs only inside frames(), after
    // runAction has filled it in.
    Action* action = nullptr;
    action = node->runAction(Sequence::create(
        DelayTime::create(0.1f), CallFunc::create([&] { node->stopAction(action); }),
        CallFunc::create([&] { ++sameStep; }), DelayTime::create(0.5f), CallFunc::create([&] { ++later; })));
    frames(120);
    EXPECT_EQ(sameStep, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The restart after a lost level: wait, clean the layer up (which stops all of its actions), go on.
TEST_F(FrameTest, SequenceGoesOnAfterACallbackStopsAllActionsOfItsNode) {
    Node* layer = addNode();
    Node* child = Node::create();
    layer->addChild(child);
    // These two endless actions give the clean-up something to stop on both the child and the
    // layer.
    child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    layer->runAction(RepeatForever::create(MoveBy::create(1, Point(1, 0))));
    int frame = 0, transitAt = 0, transits = 0;
    layer->runAction(Sequence::create(DelayTime::create(3.8f), CallFunc::create([&] {
                                          // Also stops the sequence that is making this call; the
                                          // callback that follows must still run once, in the same
                                          // frame.
                                          layer->stopAllActions();
                                          layer->removeAllChildren();
                                      }),
                                      CallFunc::create([&] {
                                          transitAt = frame;
                                          ++transits;
                                      })));
    // Steps one frame at a time so that the callback can read the current frame number. The delay
    // of 3.8 s is 228 frames, hence the expected transitAt.
    for (frame = 1; frame <= 300; ++frame)
        frames(1);
    EXPECT_EQ(transits, 1);
    EXPECT_EQ(transitAt, 228);
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

// The first run ends on frame 30 and restarts the sequence from its own callback; the second ends
// on frame 60. The restart must begin the delay afresh and must not be lost when the stopped step
// finishes.
TEST_F(FrameTest, ActionStoppedAndRunAgainFromItsOwnCallbackKeepsRunning) {
    Node* node = addNode();
    int runs = 0;
    Action* action = nullptr;
    action = node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                                  if (++runs == 1) {
                                                      // Stopping may drop the last reference, so this one
                                                      // keeps the action alive until runAction has taken
                                                      // it over.
                                                      action->retain();
                                                      node->stopAction(action);
                                                      node->runAction(action);
                                                      action->release();
                                                  }
                                              })));
    frames(60);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The move was added second and has not been stepped when the callback stops everything, so it
// must not move the node even in this first frame.
TEST_F(FrameTest, CallbackStoppingEveryActionOfItsNodeIncludingLaterOnes) {
    Node* node = addNode();
    node->runAction(CallFunc::create([&] { node->stopAllActions(); }));
    node->runAction(MoveBy::create(1, Point(60, 0)));
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The new move waits for the next frame: position 0 after the first, and 60 / 60 = 1 after the
// second.
TEST_F(FrameTest, ActionsRunDuringAnUpdateStepFromTheNextFrame) {
    Node* node = addNode();
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(1, Point(60, 0))); }));
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
}

// Both actions share tag 7. Lookup and stop take the one run first, and stopping by tag removes
// that one alone, so b is found next. It turns 30 degrees in 30 frames while the stopped move
// leaves the position at 0.
TEST_F(FrameTest, TagsFindAndStopTheFirstMatchingAction) {
    Node* node = addNode();
    Action* a = MoveBy::create(1, Point(60, 0));
    Action* b = RotateBy::create(1, 60);
    a->setTag(7);
    b->setTag(7);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), b);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_NEAR(node->getRotation(), 30.0f, 1e-3f);
}

// Paused time is not caught up: 15 frames move the node to 15, the 30 paused ones add nothing, and
// the last 45 bring it to 60.
TEST_F(FrameTest, PausedTargetKeepsItsActionsWhereTheyAre) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, Point(60, 0)));
    frames(15);
    node->pauseSchedulerAndActions();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3f);
    node->resumeSchedulerAndActions();
    frames(45);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

// An action belongs to one target at a time, so running it again is refused on its own node as
// well as on another. Each refusal logs a line, which gives 2, and the move in progress goes on
// undisturbed to 60.
TEST_F(FrameTest, AnActionAlreadyRunningIsRefused) {
    testkit::LogCapture log;
    Node* node = addNode();
    Action* move = MoveBy::create(1, Point(60, 0));
    node->runAction(move);
    node->runAction(move);
    Node* other = addNode();
    other->runAction(move);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    EXPECT_EQ(log.lines().size(), 2u);
    frames(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(FrameTest, TimerRemovingANodeThatHasRunningActions) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(MoveBy::create(1, Point(60, 0))));
    // Runs on the root rather than the node, so the timer outlives the removal, and it fires once
    // because the node may be gone afterwards.
    m_root->scheduleOnce([&](float) { node->removeFromParent(); }, "remove", 0.5f);
    frames(60);
    EXPECT_EQ(m_root->getChildrenCount(), 0u);
    // The node may already be destroyed here, so its pointer is passed on but not followed by this
    // test.
    EXPECT_EQ(Scheduling::getInstance().getActionManager().numberOfRunningActionsInTarget(node), 0u);
}

TEST_F(FrameTest, DestroyingTheContextReleasesNodesHeldOnlyByTheirActions) {
    // Removed without clean-up while still moving: only the action manager holds it.
    Node* node = addNode();
    node->runAction(RepeatForever::create(MoveBy::create(1, Point(60, 0))));
    node->removeFromParentAndCleanup(false);
    // Drops the pool's reference. The parent's went with the removal, so the count of 1 is the
    // action manager's own.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(node->getReferenceCount(), 1u);
    // The endless move would not finish by itself, so the shutdown has to release the action and
    // with it the node.
    EngineContext::shutdown();  // LeakSanitizer checks the rest
}

}  // namespace
}  // namespace engine
