// Known scenes drawn headless through the GLES2 backend, probed on the screenshot.
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleFlower.h"
#include "engine/scene/SceneScreenshot.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "render/TestSupport.h"
#include "render_gl/GLTestContext.h"

using namespace engine;
using rendertest::colorNear;
using rendertest::GLTestContext;
using rendertest::pixelAt;

namespace {

// The 8 x 8 size goes with spriteAt, whose texture rectangle and scale both assume it.
Texture2D* solid(const Color4B& colour) {
    return Texture2D::createWithImage(Image(8, 8, colour));
}

Sprite* spriteAt(Node* root, Texture2D* texture, float x, float y, float w, float h) {
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 8, 8));
    // Turns the wanted size into a scale of the 8 x 8 texture: 120 x 20 becomes 15 by 2.5.
    sprite->setScale(w / 8, h / 8);
    sprite->setPosition(Point(x, y));
    root->addChild(sprite);
    return sprite;
}

// Bounding box of the pixels brighter than `threshold`, in design coordinates, within `area`.
Rect litBox(const Image& frame, const Rect& area, int threshold = 128) {
    // The minimums start beyond any pixel and the maximums at -1, so the first lit pixel replaces
    // them all.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    for (int y = static_cast<int>(area.getMinY()); y < area.getMaxY(); ++y) {
        for (int x = static_cast<int>(area.getMinX()); x < area.getMaxX(); ++x) {
            const Color4B p = pixelAt(frame, x, y);
            if (p.r > threshold || p.g > threshold || p.b > threshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // Still -1 means nothing was lit; the start values would otherwise make a nonsense rectangle.
    if (maxX < 0)
        return Rect();
    // Both ends are lit pixels, so one is added: columns 10 to 14 are 5 wide.
    return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                static_cast<float>(maxY - minY + 1));
}

// Looks at red alone, unlike litBox, so pure green or blue pixels do not count.
int litCount(const Image& frame, const Rect& area, int threshold = 128) {
    int count = 0;
    for (int y = static_cast<int>(area.getMinY()); y < area.getMaxY(); ++y) {
        for (int x = static_cast<int>(area.getMinX()); x < area.getMaxX(); ++x) {
            count += pixelAt(frame, x, y).r > threshold ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

TEST(SceneDrawing, ScreenshotShowsColourHidesHiddenHalvesOpacityAndRotates) {
    REQUIRE_GL();
    testkit::ScratchDir dir;
    Node* root = Node::create();
    spriteAt(root, solid(Color4B(255, 0, 0, 255)), 100, 100, 40, 40);
    spriteAt(root, solid(Color4B(0, 255, 0, 255)), 300, 100, 40, 40)->setVisible(false);
    spriteAt(root, solid(Color4B(255, 255, 255, 255)), 100, 400, 40, 40)->setOpacity(128);
    Sprite* rotated = spriteAt(root, solid(Color4B(255, 255, 255, 255)), 300, 500, 120, 20);
    rotated->setRotation(30);

    ASSERT_TRUE(saveScreenshot(GLTestContext::renderer(), *root, dir.file("scene.png")));
    Image shot;
    ASSERT_TRUE(shot.loadPng(dir.file("scene.png")));

    EXPECT_TRUE(colorNear(pixelAt(shot, 100, 100), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(shot, 300, 100), Color4B(0, 0, 0, 255)));        // hidden
    EXPECT_TRUE(colorNear(pixelAt(shot, 100, 400), Color4B(128, 128, 128, 255)));  // half opacity
    // The box around the turned bar is about 120 cos 30 + 20 sin 30 = 114 wide and 120 sin 30 + 20
    // cos 30 = 77 high. The drawn pixels have to match it within 2, which leaves room for partly
    // covered edge pixels.
    const Rect expected = rotated->boundingBox();
    const Rect drawn = litBox(shot, Rect(200, 400, 200, 200));
    EXPECT_NEAR(drawn.getMinX(), expected.getMinX(), 2.0f);
    EXPECT_NEAR(drawn.getMaxX(), expected.getMaxX(), 2.0f);
    EXPECT_NEAR(drawn.getMinY(), expected.getMinY(), 2.0f);
    EXPECT_NEAR(drawn.getMaxY(), expected.getMaxY(), 2.0f);
    // Clockwise: the right end of the bar dips below the centre.
    EXPECT_TRUE(colorNear(pixelAt(shot, 345, 475), Color4B(255, 255, 255, 255)));
    // At 45 pixels right of the centre (300, 500), a bar turned 30 degrees clockwise lies 45 tan
    // 30 = 26 lower, near y = 474. This probe mirrors the one above and would be lit if the bar
    // turned the other way.
    EXPECT_TRUE(colorNear(pixelAt(shot, 345, 525), Color4B(0, 0, 0, 255)));
}

TEST(SceneDrawing, TwoHundredSpritesFromOneSheetAreOneBatch) {
    REQUIRE_GL();
    testkit::ScratchDir dir;
    // Four 16 x 16 frames in a row: red, green, blue, white.
    Image picture(64, 16);
    const Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // Column x belongs to frame x / 16, so columns 0 to 15 are red and 48 to 63 white.
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 16; ++y)
            picture.setPixel(x, y, colours[x / 16]);
    }
    // The sheet is saved before the plist is loaded, because the plist refers to it by name.
    ASSERT_TRUE(picture.savePng(dir.file("Quads.png")));
    std::string frames;
    for (int i = 0; i < 4; ++i) {
        // Frame i starts at x = i * 16: f2.png becomes {{32,0},{16,16}}.
        frames += "<key>f" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                  std::to_string(i * 16) +
                  ",0},{16,16}}</string><key>offset</key><string>{0,0}</string>"
                  "<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>";
    }
    dir.write("Quads.plist", "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
                                 "</dict><key>metadata</key><dict><key>textureFileName</key>"
                                 "<string>Quads.png</string></dict></dict></plist>");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.file("Quads.plist"));

    Node* root = Node::create();
    // Neighbouring sprites use different frames, so a single draw call shows that a shared texture
    // is enough for one batch.
    for (int i = 0; i < 200; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName("f" + std::to_string(i % 4) + ".png");
        sprite->setPosition(Point(12.0f + (i % 20) * 24.0f, 12.0f + (i / 20) * 24.0f));
        root->addChild(sprite);
    }
    Image shot;
    ASSERT_TRUE(renderToImage(GLTestContext::renderer(), *root, shot));
    EXPECT_EQ(GLTestContext::renderer().getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(GLTestContext::renderer().getLastFrameStats().quads, 200u);
    // Sprite 57 is in column 17 of row 2, centred on (420, 60), and 57 % 4 = 1 makes it green.
    // Sprite 199 is the last, at (468, 228), and white.
    for (int i : {0, 1, 2, 3, 57, 199}) {
        EXPECT_TRUE(colorNear(pixelAt(shot, 12 + (i % 20) * 24, 12 + (i / 20) * 24), colours[i % 4])) << i;
    }
    // The cache is shared by the program; dropping it keeps these frame names from reaching later
    // tests.
    SpriteFrameCache::destroyInstance();
}

TEST(SceneDrawing, LabelsShowGlyphsInEveryLanguage) {
    REQUIRE_GL();
    struct Sample {
        const char* language;
        const char* text;
    };
    const Sample samples[] = {
        {"English", "Level complete"}, {"Russian", "Уровень пройден"}, {"Japanese", "レベルクリア"},
        {"Korean", "레벨 완료"},       {"Chinese", "关卡完成 關卡"},
    };
    Node* root = Node::create();
    std::vector<LabelTTF*> labels;
    for (size_t i = 0; i < std::size(samples); ++i) {
        LabelTTF* label = LabelTTF::create(samples[i].text, "fonts/GoodDog Cool.ttf", 32);
        // Steps of 120 pixels leave a clear gap between labels of size 32, which the empty-band
        // check below needs.
        label->setPosition(Point(240, 100.0f + 120.0f * i));
        root->addChild(label);
        labels.push_back(label);
    }
    Image shot;
    ASSERT_TRUE(renderToImage(GLTestContext::renderer(), *root, shot));
    for (size_t i = 0; i < labels.size(); ++i) {
        const Rect box = labels[i]->boundingBox();
        // Glyph strokes cover a good share of the box, and nothing is drawn between the labels.
        EXPECT_GT(litCount(shot, box), box.size.width * box.size.height * 0.05f) << samples[i].language;
        // The band starts 10 pixels above the label's box, is 20 high and spans the full width, so
        // stray pixels beside the text count too.
        EXPECT_EQ(litCount(shot, Rect(0, box.getMaxY() + 10, 480, 20)), 0) << samples[i].language;
    }
}

TEST(SceneDrawing, FlowerParticlesGlowAroundTheEmitter) {
    REQUIRE_GL();
    Node* root = Node::create();
    ParticleFlower* flower = ParticleFlower::create();
    flower->setPosition(Point(240, 427));
    root->addChild(flower);
    // Sixty steps simulate one second, giving the emitter time to release particles and let them
    // spread.
    for (int i = 0; i < 60; ++i)
        flower->update(1.0f / 60);
    Image shot;
    ASSERT_TRUE(renderToImage(GLTestContext::renderer(), *root, shot));
    // The threshold drops to 40 because glowing particles can be much dimmer than text; 200 lit
    // pixels are asked for out of 40000.
    EXPECT_GT(litCount(shot, Rect(140, 327, 200, 200), 40), 200);
    // The bottom 100 rows are more than 300 pixels below the emitter, so no particle should have
    // reached them.
    EXPECT_EQ(litCount(shot, Rect(0, 0, 480, 100), 40), 0);
}

TEST(SceneDrawing, AFrameStoredTurnedInTheSheetShowsUpright) {
    REQUIRE_GL();
    // The picture: 40 x 20, green top-left quarter, red elsewhere on the left, blue on the right.
    auto pictureColour = [](int px, int py) {
        // Here py counts down from the top of the picture, as in Image, while the probes at the
        // end count y upwards.
        if (px < 20 && py < 10)
            return Color4B(0, 255, 0, 255);
        return px < 20 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255);
    };
    // Stored turned clockwise: picture (px, py) lands at (h - 1 - py, px) of a 20 x 40 block.
    Image sheet(20, 40);
    for (int py = 0; py < 20; ++py) {
        // The picture's top-left corner (0, 0) is stored at (19, 0), and its top-right corner (39,
        // 0) at (19, 39).
        for (int px = 0; px < 40; ++px)
            sheet.setPixel(20 - 1 - py, px, pictureColour(px, py));
    }
    Texture2D* texture = Texture2D::createWithImage(sheet);
    // Without smoothing, the colour borders stay sharp when the picture is enlarged four times.
    texture->setAntiAlias(false);
    // The rectangle gives the upright size, 40 x 20, although the block in the sheet is 20 x 40;
    // the true flag marks it as turned.
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, 40, 20), true, Point(), Size(40, 20));
    Node* root = Node::create();
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    // With the anchor in the bottom-left corner, the picture covers x 100 to 260 and y 100 to 180.
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(Point(100, 100));
    sprite->setScale(4);  // 160 x 80 on screen
    root->addChild(sprite);
    Image shot;
    ASSERT_TRUE(renderToImage(GLTestContext::renderer(), *root, shot));
    // Back in picture pixels, x is (120 - 100) / 4 = 5 and y is (180 - 170) / 4, about 2 from the
    // top, which is the green quarter. The next probe is about 17 down, in the red, and the last
    // has x = 35, in the blue half.
    EXPECT_TRUE(colorNear(pixelAt(shot, 120, 170), Color4B(0, 255, 0, 255)));  // top-left
    EXPECT_TRUE(colorNear(pixelAt(shot, 120, 110), Color4B(255, 0, 0, 255)));  // bottom-left
    EXPECT_TRUE(colorNear(pixelAt(shot, 240, 170), Color4B(0, 0, 255, 255)));  // right
}
