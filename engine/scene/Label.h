#pragma once
// Text labels rasterised from TTF fonts (SDL2_ttf) into a texture of white glyphs, tinted by the
// node's colour and opacity.
//
// The font is looked up through FileUtils; characters it lacks (and the whole text, when the file
// is missing: one log line) fall back along the chain DejaVu Sans -> Noto Sans CJK, so Latin,
// Cyrillic, Japanese, Korean and Chinese all render. Line breaks ("\n") are kept; with dimensions
// of non-zero width, lines wrap at spaces (anywhere between CJK characters) and are aligned
// horizontally inside the box. The texture is rebuilt only when text, font, size or box change.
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
    unsigned m_rasterCount = 0;
};

}  // namespace engine
