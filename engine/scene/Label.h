#pragma once
// Text labels rasterised from TTF fonts (SDL2_ttf) into a texture of white glyphs, tinted by the
// node's colour and opacity.
//
// The font is looked up through FileUtils; characters it lacks (and the whole text, when the file
// is missing: one log line) fall back along the chain DejaVu Sans -> Noto Sans CJK, so Latin,
// Cyrillic, Japanese, Korean and Chinese all render. Line breaks ("\n") are kept; with dimensions
// of non-zero width, lines wrap by each script's rules (TextRasterizer.h) and are aligned inside
// the box. A label with a box fits its text into it: the font shrinks step by step until the text
// fits (no word cut, not taller than the box), down to a floor (half the size unless set); text that
// does not fit even there is cut with "…" and one log line. The texture is rebuilt only when text,
// font, size, box or floor change.
#include <string>

#include "engine/render/TextAlignment.h"
#include "engine/scene/Sprite.h"

namespace engine {

class LabelTTF : public Sprite {
  public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // `dimensions` width 0 = no wrapping; height 0 = as high as the text needs.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment hAlignment,
                            VerticalTextAlignment vAlignment = VerticalTextAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextAlignment hAlignment = TextAlignment::Left,
                        VerticalTextAlignment vAlignment = VerticalTextAlignment::Top);
    LabelTTF() = default;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
    // The smallest size a boxed label may shrink to; 0 (the default) is half the font size.
    void setMinimumFontSize(float size);

    // The size the text is drawn at (smaller than getFontSize() when it was shrunk to fit).
    float getDrawnFontSize() const { return m_drawnFontSize; }
    // False when the text does not fit its box: cut with an ellipsis, or clipped.
    bool textFits() const { return m_textFits; }
    // Where the glyphs lie, in the label's own coordinates (empty when nothing is drawn).
    const Rect& getInkRect() const { return m_inkRect; }

    // How many times the text has been rasterised (tests check it is not redone needlessly).
    unsigned getRasterCount() const { return m_rasterCount; }

  private:
    void updateTexture();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12.0f;
    Size m_dimensions;
    TextAlignment m_hAlignment = TextAlignment::Left;
    VerticalTextAlignment m_vAlignment = VerticalTextAlignment::Top;
    float m_minFontSize = 0.0f;
    float m_drawnFontSize = 0.0f;
    bool m_textFits = true;
    Rect m_inkRect;
    unsigned m_rasterCount = 0;
};

}  // namespace engine
