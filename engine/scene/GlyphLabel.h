#pragma once
// A one-line label drawn glyph by glyph from the shared GlyphAtlas of its font and size, for texts
// that change often (timers, counters): once its characters have been seen, a new text costs no
// rasterisation, no texture and no allocation (up to kMaxGlyphs characters). Centred on its
// position like LabelTTF, white glyphs tinted by colour and opacity; no wrapping, no box.
#include <string>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/scene/Node.h"

namespace engine {

class GlyphLabel : public Node {
  public:
    static constexpr size_t kMaxGlyphs = 64;

    // `fontName` is looked up like LabelTTF's (missing: the fallback fonts).
    static GlyphLabel* create(const std::string& fontName, float fontSize);
    bool initWithFont(const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    // Puts these characters into the atlas now (when a level is built), so the first texts that use
    // them do not rasterise during play.
    void prepareGlyphs(const std::string& characters);
    const std::string& getString() const { return m_text; }
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

  private:
    GlyphAtlas* m_atlas = nullptr;
    std::string m_fontName;
    float m_fontSize = 0.0f;
    std::string m_text;
    std::vector<const GlyphAtlas::Glyph*> m_glyphs;
};

}  // namespace engine
