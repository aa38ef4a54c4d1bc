// GlyphLabel and GlyphAtlas: a text of seen characters changes without a new glyph, texture or
// upload; the label is as wide as LabelTTF's picture of the same text and draws a quad a glyph
// from the one atlas texture.
#include "engine/scene/GlyphLabel.h"

#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "engine/scene/Label.h"

using namespace engine;

TEST(GlyphLabel, NewTextsOfSeenCharactersAddNothingToTheAtlas) {
    GlyphLabel* label = GlyphLabel::create("", 40.0f);
    ASSERT_NE(label, nullptr);
    label->setString("0123456789.");
    Texture2D* atlas = GlyphAtlas::of("", 40).getTexture();
    const unsigned revision = atlas->getRevision();
    for (const char* text : {"299.0", "298.0", "10.0", "0.0"}) {
        label->setString(text);
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(atlas->getRevision(), revision) << text;
        EXPECT_EQ(GlyphAtlas::of("", 40).getTexture(), atlas) << text;
    }
}

TEST(GlyphLabel, PreparedCharactersAreInTheAtlasBeforeTheFirstText) {
    GlyphLabel* label = GlyphLabel::create("", 24.0f);
    ASSERT_NE(label, nullptr);
    label->prepareGlyphs("0123456789.");
    Texture2D* atlas = GlyphAtlas::of("", 24).getTexture();
    const unsigned revision = atlas->getRevision();
    label->setString("87.5");
    EXPECT_EQ(atlas->getRevision(), revision);
    EXPECT_EQ(label->getString(), "87.5");
    label->setString("x");  // a character not prepared is added then
    EXPECT_NE(atlas->getRevision(), revision);
}

TEST(GlyphLabel, IsAsWideAsTheLabelPictureAndDrawsAQuadAGlyph) {
    GlyphLabel* label = GlyphLabel::create("", 40.0f);
    LabelTTF* picture = LabelTTF::create("299.0", "", 40.0f);
    label->setString("299.0");
    EXPECT_NEAR(label->getContentSize().width, picture->getContentSize().width, 3.0f);
    EXPECT_NEAR(label->getContentSize().height, picture->getContentSize().height, 1.0f);

    NullRenderer renderer;
    renderer.beginFrame(Color4F());
    label->setPosition(Point(100.0f, 100.0f));
    label->visit(renderer, AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    ASSERT_EQ(renderer.getQuads().size(), 5u);
    for (const NullRenderer::DrawnQuad& quad : renderer.getQuads())
        EXPECT_EQ(quad.texture, GlyphAtlas::of("", 40).getTexture());
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 1u);
    // Left to right from the label's left edge (centred on its position).
    EXPECT_NEAR(renderer.getQuads().front().quad.bl.position.x, 100.0f - label->getContentSize().width / 2,
                0.01f);
    EXPECT_LT(renderer.getQuads()[0].quad.bl.position.x, renderer.getQuads()[1].quad.bl.position.x);
}

TEST(GlyphLabel, EmptyTextDrawsNothing) {
    GlyphLabel* label = GlyphLabel::create("", 20.0f);
    label->setString("12");
    label->setString("");
    NullRenderer renderer;
    renderer.beginFrame(Color4F());
    label->visit(renderer, AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    EXPECT_TRUE(renderer.getQuads().empty());
    EXPECT_EQ(label->getContentSize().width, 0.0f);
}
