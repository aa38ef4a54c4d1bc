/*
 * Exercises the touch dispatcher on its own, without a director or scenes. Recorder delegates
 * write each phase they receive into a shared list, and the tests compare that list with the
 * expected order. A new touch is offered by ascending priority, then by order of addition; those
 * who claim it receive its later phases. Optional hooks in the recorder let a test change the
 * dispatcher from inside a callback.
 */
#include "engine/core/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TouchDelegate.h"

using engine::Point;
using engine::Touch;
using engine::TouchDispatcher;
using Events = std::vector<std::string>;

namespace {

// Writes "name:phase" (and the touch id when it is not 1) into a shared list.
class Recorder : public engine::TouchDelegate {
  public:
    // Keeps a reference to the list, so the list must outlive the recorder.
    Recorder(std::string name, Events& events, bool claims = true)
        : m_name(std::move(name)), m_events(events), m_claims(claims) {}

    // Records the offer before running the hook, so the entry stands even when the hook changes
    // the registrations. The touch is claimed only if the fixed flag allows it and claimIf, when
    // set, agrees.
    bool touchBegan(Touch* touch) override {
        note("began", touch);
        if (onBegan)
            onBegan(touch);
        return m_claims && (!claimIf || claimIf(touch));
    }
    void touchMoved(Touch* touch) override { note("moved", touch); }
    // The hook runs last because it may delete this recorder; nothing after it may read a member.
    void touchEnded(Touch* touch) override {
        note("ended", touch);
        if (onEnded)
            onEnded(touch);
    }
    void touchCancelled(Touch* touch) override { note("cancelled", touch); }

    std::function<void(Touch*)> onBegan;
    std::function<void(Touch*)> onEnded;
    std::function<bool(Touch*)> claimIf;

  private:
    // Touch 1 gives "left:moved" and touch 2 gives "left:moved#2", which keeps the single-touch
    // tests short and still tells simultaneous touches apart.
    void note(const char* phase, Touch* touch) {
        std::string event = m_name + ":" + phase;
        if (touch->getId() != 1)
            event += "#" + std::to_string(touch->getId());
        m_events.push_back(event);
    }
    std::string m_name;
    Events& m_events;
    bool m_claims;
};

// Begins and ends a touch at one point with no move between, so each claimer records just began
// and ended.
void tap(TouchDispatcher& dispatcher, int id = 1, Point at = Point(10, 10)) {
    dispatcher.touchesBegan(id, at);
    dispatcher.touchesEnded(id, at);
}

struct DelegateSetup {
    std::string name;
    int priority;
    bool swallows;
    // Separate from swallows: a delegate that swallows but refuses the touch does not stop it from
    // going on.
    bool claims;
};

struct OrderCase {
    // Becomes part of the generated test name, so it must be unique and made of letters and
    // digits.
    std::string title;
    std::vector<DelegateSetup> delegates;  // in order of addition
    Events expected;                       // for one tap
};

class TouchOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TouchOrderTest, PriorityThenAdditionOrderWithSwallowing) {
    Events events;
    TouchDispatcher dispatcher;
    // The dispatcher receives raw pointers. Holding each recorder by unique_ptr keeps its address
    // fixed when the vector grows.
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (const DelegateSetup& setup : GetParam().delegates) {
        recorders.push_back(std::make_unique<Recorder>(setup.name, events, setup.claims));
        dispatcher.addTargetedDelegate(recorders.back().get(), setup.priority, setup.swallows);
    }
    tap(dispatcher);
    EXPECT_EQ(events, GetParam().expected);
}

// In the non-swallowing case a claims and shares, b claims and swallows, so c is not asked, and
// the end reaches a and b in the same order. In the refused case the menu would swallow but does
// not claim, so the layer gets the touch and hides it from late.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchOrderTest,
    ::testing::Values(
        OrderCase{"EqualPrioritiesInOrderOfAddition",
                  {{"a", 0, true, true}, {"b", 0, true, true}},
                  {"a:began", "a:ended"}},
        OrderCase{"LowerNumberFirst", {{"a", 1, true, true}, {"b", -1, true, true}}, {"b:began", "b:ended"}},
        OrderCase{"NonSwallowingClaimerLetsLaterOnesClaimToo",
                  {{"a", 0, false, true}, {"b", 0, true, true}, {"c", 0, true, true}},
                  {"a:began", "b:began", "a:ended", "b:ended"}},
        OrderCase{"RefusedTouchGoesOn",
                  {{"menu", -128, true, false}, {"layer", 0, true, true}, {"late", 0, true, true}},
                  {"menu:began", "layer:began", "layer:ended"}},
        OrderCase{"NobodyClaims", {{"a", 0, true, false}, {"b", 1, false, false}}, {"a:began", "b:began"}}),
    [](const auto& param_info) { return param_info.param.title; });

// Ownership is settled when the touch begins and does not follow the finger. Neither delegate
// swallows, so the split at x = 240 comes from claimIf alone: touch 1 at 100 belongs to left,
// touch 2 at 300 to right.
TEST(TouchDispatcher, ClaimedTouchGoesOnlyToItsClaimer) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder left("left", events), right("right", events);
    left.claimIf = [](Touch* t) { return t->getLocation().x < 240; };
    right.claimIf = [](Touch* t) { return t->getLocation().x >= 240; };
    dispatcher.addTargetedDelegate(&left, 0, false);
    dispatcher.addTargetedDelegate(&right, 0, false);

    dispatcher.touchesBegan(1, Point(100, 10));
    dispatcher.touchesBegan(2, Point(300, 10));
    // Drops the four began entries, since both delegates were asked about both touches.
    events.clear();
    dispatcher.touchesMoved(1, Point(400, 10));  // wandering across does not change the owner
    dispatcher.touchesMoved(2, Point(50, 10));
    dispatcher.touchesEnded(1, Point(400, 10));
    dispatcher.touchesCancelled(2, Point(50, 10));
    dispatcher.touchesMoved(1, Point(0, 0));  // over: ignored
    EXPECT_EQ(events, (Events{"left:moved", "right:moved#2", "left:ended", "right:cancelled#2"}));
}

// The previous point is that of the last event, not the start: ending at (5, 6) after a move to
// (3, 4) must report (3, 4).
TEST(TouchDispatcher, TouchCarriesStartPreviousAndCurrentPoints) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder r("r", events);
    Point start, previous, now;
    r.onEnded = [&](Touch* t) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
    };
    dispatcher.addTargetedDelegate(&r, 0, true);
    dispatcher.touchesBegan(1, Point(1, 2));
    dispatcher.touchesMoved(1, Point(3, 4));
    dispatcher.touchesEnded(1, Point(5, 6));
    EXPECT_EQ(start, Point(1, 2));
    EXPECT_EQ(previous, Point(3, 4));
    EXPECT_EQ(now, Point(5, 6));
}

TEST(TouchDispatcher, DelegateUnregisteringAndDeletingItselfInTouchEnded) {
    Events events;
    TouchDispatcher dispatcher;
    // Allocated on the heap because its own hook deletes it during the first tap.
    auto* once = new Recorder("once", events);
    once->onEnded = [&dispatcher, once](Touch*) {
        // Must come before the delete, as the dispatcher still holds the raw pointer.
        dispatcher.removeDelegate(once);
        delete once;  // the dispatcher must not touch it again
    };
    Recorder after("after", events);
    // Does not swallow, so both recorders claim the first tap and the dispatcher has to go on to
    // "after" once this one is gone. The second tap finds "after" alone.
    dispatcher.addTargetedDelegate(once, 0, false);
    dispatcher.addTargetedDelegate(&after, 0, true);
    tap(dispatcher);
    tap(dispatcher);
    EXPECT_EQ(events, (Events{"once:began", "after:began", "once:ended", "after:ended", "after:began",
                              "after:ended"}));
    EXPECT_EQ(dispatcher.delegateCount(), 1u);
}

// The first delegate refuses the touch, so it would go on to the second; removing the second from
// the first one's callback must take it out of the round already under way.
TEST(TouchDispatcher, RemovedDelegateGetsNothingFurtherEvenMidEvent) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder first("first", events, false), second("second", events);
    first.onBegan = [&](Touch*) { dispatcher.removeDelegate(&second); };
    dispatcher.addTargetedDelegate(&first, 0, true);
    dispatcher.addTargetedDelegate(&second, 0, true);
    tap(dispatcher);
    EXPECT_EQ(events, (Events{"first:began"}));
}

// Removal ends the claim for good. Registering the same delegate again while the finger is still
// down does not revive it, so the last ended event reaches nobody.
TEST(TouchDispatcher, RemovingTheClaimerMidTouchDropsTheRestOfThatTouch) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder r("r", events);
    dispatcher.addTargetedDelegate(&r, 0, true);
    dispatcher.touchesBegan(1, Point(1, 1));
    dispatcher.removeDelegate(&r);
    dispatcher.touchesMoved(1, Point(2, 2));
    dispatcher.touchesEnded(1, Point(2, 2));
    dispatcher.addTargetedDelegate(&r, 0, true);  // registered again: only new touches
    dispatcher.touchesEnded(1, Point(2, 2));
    EXPECT_EQ(events, (Events{"r:began"}));
}

// The new delegate has priority -1 and would come before the adder, and the adder refuses the
// touch, yet the round in progress must not offer it to the newcomer. Its moves and end find no
// claimer either.
TEST(TouchDispatcher, DelegateAddedDuringDispatchStartsWithTheNextTouch) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder adder("adder", events, false), added("added", events);
    adder.onBegan = [&](Touch*) { dispatcher.addTargetedDelegate(&added, -1, true); };
    dispatcher.addTargetedDelegate(&adder, 0, true);
    dispatcher.touchesBegan(1, Point(1, 1));
    dispatcher.touchesMoved(1, Point(2, 2));
    dispatcher.touchesEnded(1, Point(2, 2));
    EXPECT_EQ(events, (Events{"adder:began"}));
    events.clear();
    tap(dispatcher, 2);
    EXPECT_EQ(events, (Events{"added:began#2", "added:ended#2"}));  // priority -1 swallows it
}

TEST(TouchDispatcher, PriorityAndSwallowingChangeInPlace) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder a("a", events), b("b", events);
    dispatcher.addTargetedDelegate(&a, 0, true);
    dispatcher.addTargetedDelegate(&b, 0, true);
    // The priority comes first and the delegate second; setSwallowsTouches follows the same
    // pattern.
    dispatcher.setPriority(-5, &b);
    EXPECT_EQ(dispatcher.getPriority(&b), -5);
    tap(dispatcher);
    dispatcher.setSwallowsTouches(false, &b);
    tap(dispatcher);
    // Adding a known delegate overwrites both its priority and its swallowing. With b at 5, a at 0
    // comes first and swallows, so b sees nothing of the last tap.
    dispatcher.addTargetedDelegate(&b, 5, true);  // again: an update, not a second entry
    EXPECT_EQ(dispatcher.delegateCount(), 2u);
    tap(dispatcher);
    EXPECT_EQ(events, (Events{"b:began", "b:ended",                        // b first, swallows
                              "b:began", "a:began", "b:ended", "a:ended",  // shares
                              "a:began", "a:ended"}));                     // b last now
}

// The callback empties the list that is being walked. The refused touch would go on to b, but b
// must no longer be asked.
TEST(TouchDispatcher, RemoveAllDelegatesInsideACallback) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder a("a", events, false), b("b", events);
    a.onBegan = [&](Touch*) { dispatcher.removeAllDelegates(); };
    dispatcher.addTargetedDelegate(&a, 0, true);
    dispatcher.addTargetedDelegate(&b, 0, true);
    tap(dispatcher);
    EXPECT_EQ(events, (Events{"a:began"}));
    EXPECT_EQ(dispatcher.delegateCount(), 0u);
}

// A began for an id that is still down counts as a lost end: the claimer gets a cancel for the old
// touch before the new one is offered. The closing cancelAllTouches then cancels the second touch,
// so each began has its cancel.
TEST(TouchDispatcher, SecondBeganForADownTouchCancelsTheFirst) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder r("r", events);
    dispatcher.addTargetedDelegate(&r, 0, true);
    dispatcher.touchesBegan(1, Point(1, 1));
    dispatcher.touchesBegan(1, Point(2, 2));
    dispatcher.cancelAllTouches();
    EXPECT_EQ(events, (Events{"r:began", "r:cancelled", "r:began", "r:cancelled"}));
}

}  // namespace
