#pragma once
// The glyphs of one font at one size, each rasterised once (TextRasterizer, the label's own font
// chain) into one shared texture: what labels whose text changes often draw from, so a new text
// costs no rasterisation, no texture and no allocation once its characters have been seen.
#include <string>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GlyphAtlas {
  public:
    struct Glyph {
        Rect rect;  // in the atlas, pixels, y down
        float advance = 0.0f;
    };

    // The atlas of a font (full path; empty = the fallback fonts) at a pixel size, made at first use
    // and kept for the whole run.
    static GlyphAtlas& of(const std::string& fontPath, int pixelSize);

    // The character's glyph, rasterised into the atlas the first time it is asked for. A character
    // no font draws (or that does not fit a full atlas) is an empty glyph without advance.
    const Glyph& glyph(char32_t codePoint);
    // The atlas texture (its revision changes when a glyph is added).
    Texture2D* getTexture() const { return m_texture.get(); }
    float getLineHeight() const { return m_lineHeight; }

  private:
    GlyphAtlas(std::string fontPath, int pixelSize);
    bool place(const Image& image, Rect& rect);

    std::string m_fontPath;
    int m_pixelSize;
    Image m_image;  // straight alpha, white glyphs
    RefPtr<Texture2D> m_texture;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    Glyph m_none;
    float m_lineHeight = 0.0f;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
};

}  // namespace engine
