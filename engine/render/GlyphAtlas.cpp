/*
 * Packs rasterised glyphs into one growing image per font and size, and mirrors that image in a
 * texture. of() finds or makes the atlas, glyph() answers from its map or rasterises, and place()
 * finds room on the current shelf, a row filled from left to right. The texture is refreshed only
 * after a glyph has been placed.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "engine/base/Utf8.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

namespace {

constexpr int kAtlasWidth = 512;
constexpr int kFirstAtlasHeight = 128;
constexpr int kMaxAtlasHeight = 2048;
// Transparent pixels around each glyph, so filtering never reads a neighbour.
constexpr int kPadding = 2;

}  // namespace

GlyphAtlas& GlyphAtlas::of(const std::string& fontPath, int pixelSize) {
    // Never destroyed: labels freed at exit may still draw from them.
    static auto* atlases = new std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>>();
    // operator[] inserts a null pointer for a new font and size, which the next test fills in.
    auto& atlas = (*atlases)[{fontPath, pixelSize}];
    if (!atlas)
        atlas.reset(new GlyphAtlas(fontPath, pixelSize));
    return *atlas;
}

GlyphAtlas::GlyphAtlas(std::string fontPath, int pixelSize)
    : m_fontPath(std::move(fontPath)), m_pixelSize(pixelSize), m_image(kAtlasWidth, kFirstAtlasHeight) {
    m_texture = Texture2D::createWithImage(m_image);
    TextLayoutRequest request;
    request.text = "0";
    request.fontPath = m_fontPath;
    request.pixelSize = m_pixelSize;
    // The height of a rasterised "0" serves as the line height for the whole font.
    m_lineHeight = static_cast<float>(rasterizeText(request).getHeight());
}

// Copies a glyph into the next free spot and returns its place, without the padding, in `rect`.
// False means it is too wide or the atlas cannot grow any more.
bool GlyphAtlas::place(const Image& image, Rect& rect) {
    const int width = image.getWidth() + kPadding;
    const int height = image.getHeight() + kPadding;
    if (width > kAtlasWidth)
        return false;
    // Start a new shelf below the tallest glyph of this one.
    if (m_shelfX + width > kAtlasWidth) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    // Height doubles from 128 up to 2048. The width stays fixed, so old pixels copy over as one
    // block and earlier glyph rects remain valid.
    while (m_shelfY + height > m_image.getHeight()) {
        if (m_image.getHeight() * 2 > kMaxAtlasHeight)
            return false;
        Image taller(kAtlasWidth, m_image.getHeight() * 2);
        std::copy(m_image.getPixels().begin(), m_image.getPixels().end(), taller.getPixels().begin());
        m_image = std::move(taller);
    }
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x)
            m_image.setPixel(m_shelfX + x, m_shelfY + y, image.getPixel(x, y));
    }
    rect = Rect(static_cast<float>(m_shelfX), static_cast<float>(m_shelfY),
                static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()));
    m_shelfX += width;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codePoint) {
    const auto found = m_glyphs.find(codePoint);
    if (found != m_glyphs.end())
        return found->second;
    TextLayoutRequest request;
    appendUtf8(request.text, codePoint);
    request.fontPath = m_fontPath;
    request.pixelSize = m_pixelSize;
    const Image image = rasterizeText(request);
    Glyph glyph;
    if (!image.empty() && place(image, glyph.rect)) {
        glyph.advance = glyph.rect.size.width;
        m_texture->setImage(m_image);
    }
    // Failures are stored too, so a character without a glyph is not rasterised again. References
    // into an unordered_map survive later insertions.
    return m_glyphs[codePoint] = glyph;
}

}  // namespace engine
