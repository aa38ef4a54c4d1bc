#include "engine/anim/ClipCache.h"

#include <gtest/gtest.h>

#include "anim/AnimTestSupport.h"

namespace engine {
namespace {

using animtest::fixture;

class ClipCacheTest : public ::testing::Test {
  protected:
    void TearDown() override { ClipCache::destroyInstance(); }
    testkit::LogCapture m_log;
};

TEST_F(ClipCacheTest, LoadsOnceAndSharesTheClip) {
    auto first = ClipCache::getInstance()->loadClip(fixture("blink.sam"));
    auto second = ClipCache::getInstance()->loadClip(fixture("blink.sam"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_TRUE(ClipCache::getInstance()->isLoaded(fixture("blink.sam")));
}

TEST_F(ClipCacheTest, UnloadKeepsClipsInUseAlive) {
    auto held = ClipCache::getInstance()->loadClip(fixture("blink.sam"));
    ClipCache::getInstance()->unloadClip(fixture("blink.sam"));
    ClipCache::getInstance()->unloadClip("/never/loaded.sam");
    EXPECT_FALSE(ClipCache::getInstance()->isLoaded(fixture("blink.sam")));
    ASSERT_NE(held->findSection("Open"), nullptr);  // still whole
    auto reloaded = ClipCache::getInstance()->loadClip(fixture("blink.sam"));
    EXPECT_NE(reloaded.get(), held.get());
}

TEST_F(ClipCacheTest, FailuresAreNotCached) {
    EXPECT_EQ(ClipCache::getInstance()->loadClip("/nonexistent/x.sam"), nullptr);
    EXPECT_EQ(ClipCache::getInstance()->getClipCount(), 0u);
}

}  // namespace
}  // namespace engine
