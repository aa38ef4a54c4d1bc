/*
 * Checks reference counting through Counted, whose constructor raises g_alive and whose destructor
 * lowers it, so a test sees exactly when an object dies.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

int g_alive = 0;

class Counted : public engine::Ref {
  public:
    Counted() { ++g_alive; }
    ~Counted() override { --g_alive; }
    bool init(bool ok = true) { return ok; }
};

TEST(Ref, AutoreleasedObjectLivesUntilTheDrain) {
    // Clears what earlier tests left in the pool before the counter is reset, so no late
    // destructor call can disturb it.
    engine::AutoreleasePool::getInstance().drain();
    g_alive = 0;
    Counted* c = engine::createAutoreleased<Counted>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getReferenceCount(), 1u);
    c->retain();
    // The count is 2 by now; the drain takes away the pool's reference and leaves the one from
    // retain().
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(g_alive, 1);
    EXPECT_EQ(c->getReferenceCount(), 1u);
    c->release();
    EXPECT_EQ(g_alive, 0);
}

TEST(Ref, FailedInitYieldsNullAndLeaksNothing) {
    g_alive = 0;
    EXPECT_EQ(engine::createAutoreleased<Counted>(false), nullptr);
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}

TEST(Ref, RefPtrKeepsAndDrops) {
    g_alive = 0;
    auto* c = new Counted();
    {
        engine::RefPtr<Counted> p(c);
        c->release();  // the RefPtr now owns the only reference
        EXPECT_EQ(g_alive, 1);
        engine::RefPtr<Counted> q = p;
        EXPECT_EQ(c->getReferenceCount(), 2u);
    }
    EXPECT_EQ(g_alive, 0);
}

}  // namespace
