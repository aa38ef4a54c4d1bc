/*
 * Exercises the notification centre, which maps a target and a name to a callback and runs the
 * matching callbacks when that name is posted. The tests register lambdas that append to a shared
 * list, post names, and compare the list with the expected call order. Several of them change the
 * registrations from inside a running callback.
 */
#include "engine/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::NotificationCenter;
using Calls = std::vector<std::string>;

namespace {

class NotificationCenterTest : public ::testing::Test {
  protected:
    // Destroying the singleton after each test keeps its observers, whose lambdas hold this
    // fixture's address, from reaching the next test.
    void TearDown() override { NotificationCenter::destroyInstance(); }
    // Runs for each new fixture object, so every test starts with a freshly made centre.
    NotificationCenter* centre = NotificationCenter::getInstance();
    Calls calls;
    int a = 0, b = 0, c = 0;  // their addresses are the targets
};

TEST_F(NotificationCenterTest, PostCallsTheObserversOfThatNameInOrder) {
    centre->addObserver(&a, "APP_IN_BACKGROUND", [this] { calls.push_back("a"); });
    centre->addObserver(&b, "APP_IN_FOREGROUND", [this] { calls.push_back("b"); });
    centre->addObserver(&c, "APP_IN_BACKGROUND", [this] { calls.push_back("c"); });
    centre->postNotification("APP_IN_BACKGROUND");
    centre->postNotification("nobody listens");
    EXPECT_EQ(calls, (Calls{"a", "c"}));
}

// In the first post a removes itself and b, so only c follows; the second post finds c alone. That
// gives a, c, c.
TEST_F(NotificationCenterTest, RemovalDuringAPostIsSafeAndTakesEffectAtOnce) {
    centre->addObserver(&a, "n", [this] {
        calls.push_back("a");
        // The lambda still uses its captured this on the next line, so the centre must keep the
        // function object alive until the call returns, even though its entry is gone.
        centre->removeObserver(&a, "n");  // itself, while its own callback runs
        centre->removeAllObservers(&b);   // and one that has not been called yet
    });
    centre->addObserver(&b, "n", [this] { calls.push_back("b"); });
    centre->addObserver(&c, "n", [this] { calls.push_back("c"); });
    centre->postNotification("n");
    centre->postNotification("n");
    EXPECT_EQ(calls, (Calls{"a", "c", "c"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNextPost) {
    centre->addObserver(&a, "n", [this] {
        calls.push_back("a");
        // True on the first post only, so b is registered once, during that post. The second post
        // then calls a and b.
        if (calls.size() == 1)
            centre->addObserver(&b, "n", [this] { calls.push_back("b"); });
    });
    centre->postNotification("n");
    EXPECT_EQ(calls, (Calls{"a"}));
    centre->postNotification("n");
    EXPECT_EQ(calls, (Calls{"a", "a", "b"}));
}

// A target and name form one key, so a second registration replaces the callback instead of adding
// one. After a is removed under both names, b on fb2 is the one observer left, which explains the
// final count of 1.
TEST_F(NotificationCenterTest, SamePairReplacesAndRemoveAllTakesEveryNameOfTheTarget) {
    centre->addObserver(&a, "fb1", [this] { calls.push_back("old"); });
    centre->addObserver(&a, "fb1", [this] { calls.push_back("new"); });
    centre->addObserver(&a, "fb2", [this] { calls.push_back("fb2"); });
    centre->addObserver(&b, "fb2", [this] { calls.push_back("b"); });
    centre->postNotification("fb1");
    EXPECT_EQ(calls, (Calls{"new"}));
    centre->removeAllObservers(&a);
    centre->removeObserver(&c, "fb2");  // not observing: nothing happens
    centre->postNotification("fb1");
    centre->postNotification("fb2");
    EXPECT_EQ(calls, (Calls{"new", "b"}));
    EXPECT_EQ(centre->observerCount(), 1u);
}

}  // namespace
