/*
 * Lays out one line of text as pointers into a shared glyph atlas and draws a quad for each glyph
 * that has a width. initWithFont() chooses the atlas and has to run first, since the other steps
 * use it unchecked. setString() does the decoding and measuring once, and draw() only walks the
 * stored glyphs with a moving pen.
 */
#include "engine/scene/GlyphLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

GlyphLabel* GlyphLabel::create(const std::string& fontName, float fontSize) {
    auto* label = new GlyphLabel();
    if (!label->initWithFont(fontName, fontSize)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool GlyphLabel::initWithFont(const std::string& fontName, float fontSize) {
    std::string fontPath = FileUtils::getInstance().fullPathForFilename(fontName);
    if (fontName.empty() || !FileUtils::getInstance().isFileExist(fontPath) || !canOpenFont(fontPath))
        fontPath.clear();
    m_fontName = fontName;
    m_fontSize = fontSize;
    // Sizes are rounded to whole pixels, at least 1: 17.6 and 18.2 both ask for 18, and 0.3 asks
    // for 1.
    m_atlas = &GlyphAtlas::of(fontPath, std::max(1, static_cast<int>(std::lround(fontSize))));
    // A UTF-8 character takes at most 4 bytes, so 64 glyphs fit in 256 bytes without growing the
    // string.
    m_text.reserve(kMaxGlyphs * 4);
    m_glyphs.reserve(kMaxGlyphs);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Size(0.0f, m_atlas->getLineHeight()));
    return true;
}

void GlyphLabel::setString(const std::string& text) {
    if (text == m_text)
        return;
    m_text = text;
    m_glyphs.clear();
    float width = 0.0f;
    // decodeUtf8At moves i forward. Characters past the 64th are neither measured nor drawn,
    // though getString() still returns them.
    for (size_t i = 0; i < m_text.size() && m_glyphs.size() < kMaxGlyphs;) {
        const GlyphAtlas::Glyph& glyph = m_atlas->glyph(decodeUtf8At(m_text, i));
        // The label keeps the address, so the atlas must not move or drop a glyph while labels use
        // it.
        m_glyphs.push_back(&glyph);
        width += glyph.advance;
    }
    setContentSize(Size(width, m_atlas->getLineHeight()));
}

void GlyphLabel::prepareGlyphs(const std::string& characters) {
    for (size_t i = 0; i < characters.size();)
        m_atlas->glyph(decodeUtf8At(characters, i));
}

void GlyphLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (m_glyphs.empty() || opacity <= 0.0f)
        return;
    Texture2D* texture = m_atlas->getTexture();
    const float texWide = static_cast<float>(texture->getPixelsWide());
    const float texHigh = static_cast<float>(texture->getPixelsHigh());
    const Color4B color = premultipliedColor(getColor(), opacity);
    float x = 0.0f;
    for (const GlyphAtlas::Glyph* glyph : m_glyphs) {
        const Rect& r = glyph->rect;
        // A glyph without width draws nothing but still advances the pen.
        if (r.size.width > 0.0f) {
            // Pixels to texture coordinates: in an atlas 256 wide, a glyph at x 64 and 32 wide
            // spans 0.25 to 0.375.
            const float left = r.origin.x / texWide, right = (r.origin.x + r.size.width) / texWide;
            const float top = r.origin.y / texHigh, bottom = (r.origin.y + r.size.height) / texHigh;
            Quad quad;
            // Atlas rows run downwards and node y upwards, so the lower corners take the larger v.
            quad.bl = {nodeToWorld.apply(Point(x, 0.0f)), color, left, bottom};
            quad.br = {nodeToWorld.apply(Point(x + r.size.width, 0.0f)), color, right, bottom};
            quad.tl = {nodeToWorld.apply(Point(x, r.size.height)), color, left, top};
            quad.tr = {nodeToWorld.apply(Point(x + r.size.width, r.size.height)), color, right, top};
            renderer.drawQuad(texture, quad, BlendMode::Premultiplied);
        }
        x += glyph->advance;
    }
}

}  // namespace engine
