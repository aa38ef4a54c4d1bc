/*
 * Draws sprites and compares the resulting quads, corner by corner, with values worked out by
 * hand. A sprite's quad combines its place in the node tree, its displayed colour and opacity, and
 * the part of the texture its frame selects. testkit::drawnQuads gives the quads in the order they
 * were drawn, so the tests can also check who is drawn, and who comes first. Missing pictures and
 * frames are covered as well.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "render/TestSupport.h"
#include "support/TestSprites.h"

using namespace engine;

namespace {

// One texture is shared by the tests and kept until the program ends, so no sprite can outlive it.
// At 100 x 50 pixels, texture coordinates are easy to work out: x / 100 and y / 50.
Texture2D* sheetTexture() {
    static Texture2D* texture = [] {
        auto* t = new Texture2D();
        t->initWithImage(Image(100, 50, Color4B(255, 255, 255, 255)));
        return t;
    }();
    return texture;
}

// The small tolerance absorbs the rounding that rotation brings into the corners.
void expectPoint(const Point& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-3f);
    EXPECT_NEAR(actual.y, y, 1e-3f);
}

}  // namespace

TEST(Sprite, QuadFollowsPositionAnchorScaleAndClockwiseRotation) {
    struct Case {
        const char* name;
        Point anchor;
        float scale;
        float rotation;
        Point bl, tr;
    };
    // A 40 x 20 picture at (100, 200).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 1.0f, 0.0f, {80, 190}, {120, 210}},
        {"bottom-left anchor", {0.0f, 0.0f}, 1.0f, 0.0f, {100, 200}, {140, 220}},
        {"scaled", {0.5f, 0.5f}, 2.0f, 0.0f, {60, 180}, {140, 220}},
        // 90 degrees clockwise: the bottom-left corner swings to the top-left.
        {"rotated", {0.5f, 0.5f}, 1.0f, 90.0f, {90, 220}, {110, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(sheetTexture(), Rect(0, 0, 40, 20));
        sprite->setPosition(Point(100, 200));
        sprite->setAnchorPoint(c.anchor);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        const auto quads = testkit::drawnQuads(*sprite);
        ASSERT_EQ(quads.size(), 1u);
        expectPoint(quads[0].quad.bl.position, c.bl.x, c.bl.y);
        expectPoint(quads[0].quad.tr.position, c.tr.x, c.tr.y);
    }
}

TEST(Sprite, VisibilityOpacityAndColourComeDownTheTree) {
    Node* parent = Node::create();
    Sprite* child = Sprite::createWithTexture(sheetTexture());
    parent->addChild(child);

    parent->setOpacity(128);
    // A parent's opacity reaches its children only when this is switched on; the object sprite in
    // the next test depends on it being off.
    parent->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    child->setColor(Color3B(255, 0, 100));
    auto quads = testkit::drawnQuads(*parent);
    ASSERT_EQ(quads.size(), 1u);
    // Displayed opacity 128/255 * 128/255 = 0.252; the colour is premultiplied by it.
    EXPECT_EQ(quads[0].quad.bl.color, Color4B(64, 0, 25, 64));
    EXPECT_EQ(quads[0].blend, BlendMode::Premultiplied);

    parent->setVisible(false);
    EXPECT_TRUE(testkit::drawnQuads(*parent).empty());
    parent->setVisible(true);
    // A sprite at opacity 0 is dropped before it becomes a quad, not drawn transparently.
    child->setOpacity(0);  // the invisible object sprites of the game cost nothing
    EXPECT_TRUE(testkit::drawnQuads(*parent).empty());
}

TEST(Sprite, AnInvisibleObjectSpriteStillShowsTheActorItCarries) {
    // The game's object sprites: opacity 0, holding the node that shows the object as a child.
    Sprite* object = Sprite::createWithTexture(sheetTexture());
    object->setOpacity(0);
    Sprite* actor = Sprite::createWithTexture(sheetTexture());
    actor->setOpacity(200);
    object->addChild(actor);
    const auto quads = testkit::drawnQuads(*object);
    // Opacity 0 skips the sprite's own quad but must not end the visit, or the actor below it
    // would vanish too.
    ASSERT_EQ(quads.size(), 1u);  // the actor only
    EXPECT_EQ(quads[0].quad.bl.color.a, 200);
    EXPECT_NEAR(actor->getDisplayedOpacity(), 200 / 255.0f, 1e-6f);
}

TEST(Sprite, ChildrenDrawInZOrderAroundTheirParent) {
    // Each sprite gets its own texture, which tells in the results which of them drew a quad.
    Texture2D below, own, above;
    below.initWithImage(Image(1, 1));
    own.initWithImage(Image(1, 1));
    above.initWithImage(Image(1, 1));
    Sprite* parent = Sprite::createWithTexture(&own);
    // The child that belongs on top is added first, so insertion order alone would give the wrong
    // result. A negative order draws before the parent, a positive one after it.
    parent->addChild(Sprite::createWithTexture(&above), 1);
    parent->addChild(Sprite::createWithTexture(&below), -1);
    const auto quads = testkit::drawnQuads(*parent);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].texture, &below);
    EXPECT_EQ(quads[1].texture, &own);
    EXPECT_EQ(quads[2].texture, &above);
    parent->removeAllChildren();  // the textures on the stack must outlive the sprites
    // Sprites made by create may still be held by the pool after leaving their parent. Draining it
    // here releases them while the local textures exist.
    AutoreleasePool::getInstance().drain();
}

TEST(Sprite, TrimmedFrameSitsAtItsOffsetInsideTheSourceSize) {
    // 10 x 10 trimmed out of a 20 x 20 picture, moved by (2, 3) from the centre.
    SpriteFrame* frame =
        SpriteFrame::create(sheetTexture(), Rect(30, 10, 10, 10), false, Point(2, 3), Size(20, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(Point(0, 0));
    // The size is that of the untrimmed picture, so trimming does not change anchoring or layout.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    const auto quads = testkit::drawnQuads(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    // The centre of the 20 x 20 picture is (10, 10). The offset moves it to (12, 13), and half the
    // trimmed size, 5, leads to the corners (7, 8) and (17, 18).
    expectPoint(quads[0].quad.bl.position, 7, 8);
    expectPoint(quads[0].quad.tr.position, 17, 18);
    // Texture coordinates: x 30..40 of 100, y 10..20 of 50 (v down).
    EXPECT_FLOAT_EQ(quads[0].quad.bl.u, 0.3f);
    EXPECT_FLOAT_EQ(quads[0].quad.bl.v, 0.4f);
    EXPECT_FLOAT_EQ(quads[0].quad.tr.u, 0.4f);
    EXPECT_FLOAT_EQ(quads[0].quad.tr.v, 0.2f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
}

TEST(Sprite, RotatedFrameAndFlipsPickTheRightTextureCorners) {
    // A 20 x 10 picture stored turned clockwise: it occupies 10 x 20 texture pixels at (0, 0).
    SpriteFrame* frame = SpriteFrame::create(sheetTexture(), Rect(0, 0, 20, 10), true, Point(), Size(20, 10));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    auto quads = testkit::drawnQuads(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    // The picture's top-left is the stored block's top-right.
    EXPECT_FLOAT_EQ(quads[0].quad.tl.u, 0.1f);
    EXPECT_FLOAT_EQ(quads[0].quad.tl.v, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].quad.bl.u, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].quad.br.v, 0.4f);

    Sprite* flipped = Sprite::createWithTexture(sheetTexture(), Rect(0, 0, 50, 50));
    // The corners stay where they are and only the texture coordinates swap: the left side now
    // reads from 50 / 100 = 0.5 and the right side from 0.
    flipped->setFlipX(true);
    quads = testkit::drawnQuads(*flipped);
    EXPECT_FLOAT_EQ(quads[0].quad.bl.u, 0.5f);
    EXPECT_FLOAT_EQ(quads[0].quad.br.u, 0.0f);
    // Undone first, so that the vertical flip is checked alone.
    flipped->setFlipX(false);
    flipped->setFlipY(true);
    quads = testkit::drawnQuads(*flipped);
    EXPECT_FLOAT_EQ(quads[0].quad.bl.v, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].quad.tl.v, 1.0f);
}

TEST(Sprite, MissingPictureOrFrameShowsThePlaceholderWithOneLogLine) {
    testkit::LogCapture log;
    Sprite* fromFile = Sprite::create("no/such/picture.png");
    // The same missing file a second time: the sprite is still usable, and the count below shows
    // no second line.
    Sprite* again = Sprite::create("no/such/picture.png");
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(fromFile->getTexture()->isPlaceholder());
    EXPECT_EQ(log.count("no/such/picture.png"), 1);

    // A leading '#' makes create look up a frame name instead of a file. The next line asks for
    // the same frame without it, and both together may log only once.
    Sprite* fromFrame = Sprite::create("#no_such_frame.png");
    Sprite* frameAgain = Sprite::createWithSpriteFrameName("no_such_frame.png");
    ASSERT_NE(fromFrame, nullptr);
    ASSERT_NE(frameAgain, nullptr);
    EXPECT_TRUE(fromFrame->getTexture()->isPlaceholder());
    EXPECT_EQ(log.count("no_such_frame.png"), 1);
    EXPECT_EQ(testkit::drawnQuads(*fromFrame).size(), 1u);  // visible, not silently absent
}

TEST(Sprite, DisplayFrameSwapsPictureAndContentSize) {
    SpriteFrame* small = SpriteFrame::create(sheetTexture(), Rect(0, 0, 10, 10));
    SpriteFrame* large = SpriteFrame::create(sheetTexture(), Rect(0, 0, 60, 40));
    Sprite* sprite = Sprite::createWithSpriteFrame(small);
    sprite->setDisplayFrame(large);
    // The content size follows the new frame, so a swap also moves the corners of a sprite that is
    // not anchored at its bottom-left.
    EXPECT_EQ(sprite->getContentSize(), Size(60, 40));
    EXPECT_TRUE(sprite->isFrameDisplayed(large));
    // Null leaves the present frame in place, so a failed lookup passed on here does not blank the
    // sprite.
    sprite->setDisplayFrame(nullptr);  // ignored
    EXPECT_TRUE(sprite->isFrameDisplayed(large));
}
