/*
 * Checks the label that draws its text as one picture: how its size follows the text, when the
 * picture is made again, and which font supplies the glyphs. Setters that alter the picture raise
 * the raster count, while colour and opacity are left to the drawing of the quad. The tests
 * compare sizes between labels or allow a margin, since exact pixel sizes depend on the font.
 */
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"
#include "render/TestSupport.h"

using namespace engine;

TEST(LabelTTF, ContentSizeFollowsTheTextOrTheBox) {
    LabelTTF* label = LabelTTF::create("Hello", "", 24);
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 30);
    EXPECT_GT(one.height, 20);
    label->setString("Hello\nHello");
    EXPECT_NEAR(label->getContentSize().height, one.height * 2, 2.0f);  // the line break is kept
    EXPECT_NEAR(label->getContentSize().width, one.width, 1.0f);

    LabelTTF* boxed = LabelTTF::create("Hello", "", 24, Size(200, 80), TextAlignment::Center);
    // With both sides of the box given, the content size is the box, however small the text.
    EXPECT_EQ(boxed->getContentSize(), Size(200, 80));
}

TEST(LabelTTF, RasterisesOnlyWhenTextFontSizeOrBoxChange) {
    LabelTTF* label = LabelTTF::create("Score", "", 20);
    const unsigned start = label->getRasterCount();
    // Setting the values the label already has must cost nothing, and colour and opacity must not
    // touch the picture either.
    label->setString("Score");
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(100);
    label->setFontSize(20);
    EXPECT_EQ(label->getRasterCount(), start);
    label->setString("Score 10");
    label->setFontSize(30);
    label->setDimensions(Size(300, 0));
    label->setHorizontalAlignment(TextAlignment::Right);
    // One new picture for each of the four setters above: text, font size, box and alignment.
    EXPECT_EQ(label->getRasterCount(), start + 4);
}

TEST(LabelTTF, MissingFontFallsBackWithOneLogLine) {
    testkit::LogCapture log;
    LabelTTF* first = LabelTTF::create("Play", "fonts/No Such Font.ttf", 30);
    // The second label asks for the same missing font, yet the counts below allow one line for
    // both: a missing font is reported once, not once a label.
    LabelTTF* second = LabelTTF::create("Again", "fonts/No Such Font.ttf", 30);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(log.count("fonts/No Such Font.ttf"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_GT(first->getContentSize().width, 0);
}

TEST(LabelTTF, DrawsOneQuadTintedByItsColour) {
    LabelTTF* label = LabelTTF::create("Tint", "", 20);
    label->setColor(Color3B(0, 255, 0));
    NullRenderer renderer;
    renderer.beginFrame(Color4F());
    label->visit(renderer, AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    ASSERT_EQ(renderer.getQuads().size(), 1u);
    EXPECT_EQ(renderer.getQuads()[0].quad.tl.color, Color4B(0, 255, 0, 255));
    EXPECT_EQ(renderer.getQuads()[0].texture, label->getTexture());

    label->setString("");  // nothing to draw, nothing submitted
    // The quads of the frame before must be gone after this, otherwise the empty check below would
    // find the old one.
    renderer.beginFrame(Color4F());
    label->visit(renderer, AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    EXPECT_TRUE(renderer.getQuads().empty());
}

TEST(LabelTTF, TheGamesFontComesFromTheAssetsAndOtherScriptsFromTheChain) {
    const char* assets = std::getenv("QUIBS_ASSETS");
    ASSERT_NE(assets, nullptr);
    // This has to come before the labels are created, because their font path is relative to the
    // resource root.
    FileUtils::getInstance().setResourceRoot(assets);
    testkit::LogCapture log;
    LabelTTF* latin = LabelTTF::create("Play", "fonts/GoodDog Cool.ttf", 30);
    LabelTTF* mixed = LabelTTF::create("Play Играть 遊ぶ", "fonts/GoodDog Cool.ttf", 30);
    // Taking Cyrillic and Japanese glyphs from other fonts is normal work and is not logged,
    // unlike a missing font file.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_GT(mixed->getContentSize().width, latin->getContentSize().width * 2);
    TextLayoutRequest request;
    request.text = "Play Играть 遊ぶ";
    // The layout request is given the resolved path here, where the labels above were given the
    // relative name.
    request.fontPath = FileUtils::getInstance().fullPathForFilename("fonts/GoodDog Cool.ttf");
    request.pixelSize = 30;
    // Width alone could come from boxes drawn for unknown characters; this count shows that real
    // glyphs were found.
    EXPECT_EQ(countMissingGlyphs(request), 0u);
}
