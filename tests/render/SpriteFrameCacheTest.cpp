/*
 * Loads sprite sheets, each a plist of frames and the picture they are cut from, and checks which
 * frames the cache then holds and what it logs. The fixture writes a small sheet to a scratch
 * directory, and the tests load it through the shared SpriteFrameCache, which gets the picture
 * through the shared TextureCache. Both caches outlive a single test, so they are destroyed after
 * each one. A bad frame is refused alone, while a sheet that cannot be read adds nothing.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/platform/PlistReader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "render/TestSupport.h"

using namespace engine;
using testkit::LogCapture;
using testkit::ScratchDir;

namespace {

// Builds one entry of the frames dictionary. A source size left out is written as {0,0}, which the
// cache takes to mean the size of the frame itself.
std::string frameEntry(const std::string& name, const std::string& frame, bool rotated = false,
                       const std::string& offset = "{0,0}", const std::string& sourceSize = "") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" +
           (sourceSize.empty() ? "{0,0}" : sourceSize) + "</string></dict>";
}

// Puts the entries into a whole plist, with the picture named in its metadata.
std::string sheet(const std::string& frames, const std::string& texture) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>" +
           "<key>textureFileName</key><string>" + texture + "</string></dict></dict></plist>";
}

// Each test starts with Sheet.png, 64 x 32 pixels, and Sheet.plist, which describes two good
// frames and one that reaches beyond the picture.
class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so no test meets a
        // half-made sheet.
        ASSERT_TRUE(Image(64, 32, Color4B(255, 255, 255, 255)).savePng(m_dir.file("Sheet.png")));
        m_dir.write("Sheet.plist",
                    sheet(frameEntry("a.png", "{{0,0},{16,16}}") +
                              frameEntry("b.png", "{{16,0},{20,10}}", true, "{1,-2}", "{24,14}") +
                              frameEntry("outside.png", "{{60,0},{16,16}}"),
                          "Sheet.png"));
    }
    void TearDown() override {
        // Without this, frames, textures and the record of sheets already read would carry over
        // into the next test.
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
    }
    ScratchDir m_dir;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, SheetFramesCarryRectRotationOffsetAndSourceSize) {
    LogCapture log;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(m_dir.file("Sheet.plist"));
    ASSERT_TRUE(cache->hasSpriteFrame("a.png"));
    SpriteFrame* b = cache->spriteFrameByName("b.png");
    EXPECT_EQ(b->getRect(), Rect(16, 0, 20, 10));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), Point(1, -2));
    EXPECT_EQ(b->getOriginalSize(), Size(24, 14));
    EXPECT_EQ(cache->spriteFrameByName("a.png")->getOriginalSize(), Size(16, 16));  // untrimmed
    // The plist names just "Sheet.png", and the texture is found under the full path beside the
    // plist.
    EXPECT_EQ(b->getTexture(), TextureCache::getInstance()->textureForKey(m_dir.file("Sheet.png")));
    // 60 + 16 > 64: rejected alone, with one line.
    EXPECT_FALSE(cache->hasSpriteFrame("outside.png"));
    EXPECT_EQ(log.count("outside.png"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpriteFrameCacheTest, ASheetIsReadOnceAndItsFramesStay) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(m_dir.file("Sheet.plist"));
    SpriteFrame* first = cache->spriteFrameByName("a.png");
    // Taking b.png out is the probe: if the sheet were read again below, the frame would come
    // back.
    cache->removeSpriteFrameByName("b.png");
    cache->addSpriteFramesWithFile(m_dir.file("Sheet.plist"));  // a later scene asks again
    // The same pointer, not just an equal frame, so whoever holds a frame is not left with a stale
    // one.
    EXPECT_EQ(cache->spriteFrameByName("a.png"), first);
    EXPECT_FALSE(cache->hasSpriteFrame("b.png"));  // not read a second time
    EXPECT_TRUE(cache->isSheetLoaded(m_dir.file("Sheet.plist")));

    cache->removeSpriteFramesFromFile(m_dir.file("Sheet.plist"));
    EXPECT_FALSE(cache->hasSpriteFrame("a.png"));
    // Removing a sheet's frames by file also clears its mark as loaded.
    EXPECT_FALSE(cache->isSheetLoaded(m_dir.file("Sheet.plist")));
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsLogOneLineAndLoadNothing) {
    // Cut off in the middle of a key, so the plist reader itself fails.
    m_dir.write("Broken.plist", "<plist><dict><key>frames</key><dict><key>x.png");
    // A well-formed plist that lacks the frames dictionary: it parses, and the cache is what
    // refuses it.
    m_dir.write("NoFrames.plist", "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>");
    for (const char* name : {"Missing.plist", "Broken.plist", "NoFrames.plist"}) {
        LogCapture log;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(m_dir.file(name));
        EXPECT_GE(log.lines().size(), 1u) << name;
        EXPECT_LE(log.lines().size(), 2u) << name;  // the reader's line and ours at most
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u) << name;
        log.clear();
        // Failure is remembered as well: asking again for a bad sheet neither logs nor tries to
        // load it.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(m_dir.file(name));
        EXPECT_TRUE(log.lines().empty()) << name << " is read or logged again";
    }
}

TEST_F(SpriteFrameCacheTest, SheetWithoutItsPictureKeepsFrameSizesOverThePlaceholder) {
    // Lost.png is never written, so only the plist half of this sheet exists.
    m_dir.write("Lost.plist", sheet(frameEntry("c.png", "{{0,0},{40,30}}"), "Lost.png"));
    LogCapture log;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(m_dir.file("Lost.plist"));
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame("c.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->getTexture()->isPlaceholder());
    // The size comes from the plist, so a layout built on it stays the same even when the picture
    // is lost.
    EXPECT_EQ(frame->getOriginalSize(), Size(40, 30));
    EXPECT_EQ(log.count("Lost.png"), 1);
}

TEST_F(SpriteFrameCacheTest, NonsenseNumbersAreRejectedOrReplaced) {
    Texture2D* texture = TextureCache::getInstance()->addImage(m_dir.file("Sheet.png"));
    const Value sheetValue = parsePlist(
        sheet(frameEntry("nan.png", "{{nan,0},{16,16}}") + frameEntry("inf.png", "{{0,0},{inf,16}}") +
                  frameEntry("negative.png", "{{0,0},{-4,16}}") +
                  frameEntry("odd.png", "{{0,0},{8,8}}", false, "{nan,1}", "{inf,3}"),
              "Sheet.png"));
    // The capture starts after the picture and the plist are loaded, so it holds only what the
    // cache says about the frames.
    LogCapture log;
    const auto names =
        SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(sheetValue, texture, "test");
    // A bad number in the frame rectangle costs the frame, with one line for each of the three. In
    // odd.png only the offset and the source size are bad, so the frame stays and no line is
    // logged for it.
    EXPECT_EQ(names, (std::set<std::string>{"odd.png"}));
    EXPECT_EQ(log.lines().size(), 3u);
    SpriteFrame* odd = SpriteFrameCache::getInstance()->findSpriteFrame("odd.png");
    ASSERT_NE(odd, nullptr);
    // One bad coordinate discards the pair: the 1 in {nan,1} is not kept. In the same way {inf,3}
    // gives way to the frame's own 8 x 8.
    EXPECT_EQ(odd->getOffset(), Point());
    EXPECT_EQ(odd->getOriginalSize(), Size(8, 8));
}
