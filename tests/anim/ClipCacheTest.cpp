/*
 * Checks that clips are shared by path, that unloading only drops the cache's own hold on a clip,
 * and that failed loads are remembered. The tests go through the ClipCache singleton and use the
 * log capture to tell how often a file was really read. Failures are kept apart from clips: they
 * do not add to the clip count.
 */
#include "engine/anim/ClipCache.h"

#include <gtest/gtest.h>

#include "anim/AnimTestSupport.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

using animtest::fixture;

class ClipCacheTest : public ::testing::Test {
  protected:
    // The cache is a singleton that outlives a test, so it is destroyed here; otherwise clips and
    // known failures would carry over to the next test.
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
    // Unloading a path that was never loaded must do nothing.
    ClipCache::getInstance()->unloadClip("/never/loaded.sam");
    EXPECT_FALSE(ClipCache::getInstance()->isLoaded(fixture("blink.sam")));
    ASSERT_NE(held->findSection("Open"), nullptr);  // still whole
    auto reloaded = ClipCache::getInstance()->loadClip(fixture("blink.sam"));
    // The old clip is still held, so its address cannot be reused; a different pointer proves that
    // the file was read again.
    EXPECT_NE(reloaded.get(), held.get());
}

// A broken clip is read and logged once, however often it is asked for; unloading it forgets
// that, so a repaired file loads.
TEST_F(ClipCacheTest, ABrokenClipIsReadAndLoggedOnce) {
    testkit::ScratchDir dir;
    const std::string path = dir.file("clip.sam");
    dir.write("clip.sam", testkit::readFile(fixture("broken.sam")));
    for (int use = 0; use < 5; ++use)
        EXPECT_EQ(ClipCache::getInstance()->loadClip(path), nullptr);
    // Five requests give one log line, so the later four were answered from the remembered
    // failure.
    EXPECT_EQ(m_log.count("clip.sam"), 1) << testing::PrintToString(m_log.lines());
    EXPECT_TRUE(ClipCache::getInstance()->isBroken(path));
    EXPECT_EQ(ClipCache::getInstance()->getClipCount(), 0u);

    dir.write("clip.sam", testkit::readFile(fixture("blink.sam")));
    // The file on disk is good by now, but the cache does not look at it again until unloadClip()
    // clears the broken mark.
    EXPECT_EQ(ClipCache::getInstance()->loadClip(path), nullptr) << "known broken until unloaded";
    ClipCache::getInstance()->unloadClip(path);
    EXPECT_NE(ClipCache::getInstance()->loadClip(path), nullptr);
    EXPECT_FALSE(ClipCache::getInstance()->isBroken(path));
}

TEST_F(ClipCacheTest, AMissingClipIsLoggedOnce) {
    EXPECT_EQ(ClipCache::getInstance()->loadClip("/nonexistent/x.sam"), nullptr);
    EXPECT_EQ(ClipCache::getInstance()->loadClip("/nonexistent/x.sam"), nullptr);
    EXPECT_EQ(m_log.count("/nonexistent/x.sam"), 1);
    EXPECT_EQ(ClipCache::getInstance()->getClipCount(), 0u);
}

}  // namespace
}  // namespace engine
