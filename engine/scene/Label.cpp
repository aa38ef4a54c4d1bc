/*
 * Turns text settings into a picture shown through the Sprite base. The setters ignore an equal
 * value, otherwise store the new one and call updateTexture(), which resolves the font, has the
 * text fitted and rasterised, notes the drawn size, fit and ink rectangle, and then swaps the
 * picture. Each changed setting therefore costs a rasterisation of its own, while passing them
 * together to create() costs one.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// The full path of the font, or empty (one log line per font name) when there is none to open.
// No name at all asks for the fallback fonts alone.
std::string resolveFont(const std::string& fontName) {
    // Shared by all labels for the life of the process, so a missing font is reported once and not
    // at every rebuild.
    static std::set<std::string> logged;
    if (fontName.empty())
        return "";
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(fontName);
    if (FileUtils::getInstance().isFileExist(fullPath) && canOpenFont(fullPath)) {
        return fullPath;
    }
    // insert() reports true only for a name not yet in the set.
    if (logged.insert(fontName).second) {
        log("LabelTTF: font %s not found, using the fallback fonts", fontName.c_str());
    }
    return "";
}

// The rectangle of glyph pixels, flipped into node coordinates (y up).
Rect inkRectOf(const Image& image) {
    // Least alpha that counts as ink; the faint rim of smoothed glyphs stays outside the
    // rectangle.
    constexpr uint8_t kVisible = 48;
    // The bounds start inverted, so the first visible pixel sets all four and right stays -1 when
    // there is none.
    int left = image.getWidth(), right = -1, top = image.getHeight(), bottom = -1;
    const std::vector<uint8_t>& pixels = image.getPixels();
    for (int y = 0; y < image.getHeight(); ++y) {
        // Four bytes a pixel with alpha last; the cast makes the product size_t, so it cannot
        // overflow int.
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * image.getWidth() * 4;
        for (int x = 0; x < image.getWidth(); ++x) {
            if (row[x * 4 + 3] < kVisible)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return Rect();
    // Bounds are inclusive, hence the ones. In an image 20 high with ink in rows 3 to 14, y is 20
    // - 1 - 14 = 5 and the height 14 - 3 + 1 = 12, so the ink ends at 17, three below the top.
    return Rect(static_cast<float>(left), static_cast<float>(image.getHeight() - 1 - bottom),
                static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1));
}

}  // namespace

LabelTTF* LabelTTF::create() {
    return create("", "", 12.0f);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Left);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment hAlignment,
                           VerticalTextAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        // Only a label that initialised goes to the autorelease pool; a failed one is deleted
        // directly, which would free it twice if the pool held it as well. Callers that keep the
        // label must retain it.
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment hAlignment,
                              VerticalTextAlignment vAlignment) {
    if (!Sprite::init())
        return false;
    // The fields are set directly and not through the setters, so the text is rasterised once and
    // not once per field.
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    updateTexture();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == m_text)
        return;
    m_text = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == m_fontName)
        return;
    m_fontName = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float size) {
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == m_dimensions)
        return;
    m_dimensions = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment == m_hAlignment)
        return;
    m_hAlignment = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment) {
    if (alignment == m_vAlignment)
        return;
    m_vAlignment = alignment;
    updateTexture();
}

void LabelTTF::setMinimumFontSize(float size) {
    if (size == m_minFontSize)
        return;
    m_minFontSize = size;
    updateTexture();
}

// Rebuilds everything from the stored settings. The order matters: the drawn size, fit and ink
// rectangle are recorded before the early return for an empty picture, so they are current in that
// case too.
void LabelTTF::updateTexture() {
    TextLayoutRequest request;
    request.text = m_text;
    request.fontPath = resolveFont(m_fontName);
    request.pixelSize = std::max(1, static_cast<int>(std::lround(m_fontSize)));
    request.boxWidth = static_cast<int>(std::lround(m_dimensions.width));
    request.boxHeight = static_cast<int>(std::lround(m_dimensions.height));
    request.hAlignment = m_hAlignment;
    request.vAlignment = m_vAlignment;
    // With no minimum set, size 25 gives 12.5, which rounds to a floor of 13 pixels.
    const float floor = m_minFontSize > 0.0f ? m_minFontSize : m_fontSize * 0.5f;
    request.minPixelSize = std::max(1, static_cast<int>(std::lround(floor)));
    const FittedText fitted = rasterizeFittedText(request);
    const Image& image = fitted.image;
    ++m_rasterCount;
    m_drawnFontSize = static_cast<float>(fitted.pixelSize);
    // Empty text counts as fitting, whatever the rasteriser reports.
    m_textFits = fitted.fits || m_text.empty();
    m_inkRect = inkRectOf(image);
    if (fitted.cut) {
        log("LabelTTF: \"%s\" does not fit its %dx%d box even at size %d: cut with an ellipsis",
            m_text.c_str(), request.boxWidth, request.boxHeight, fitted.pixelSize);
    }

    // With nothing to show the texture is let go, and the box takes the place of the picture's
    // size: an empty label with a 200x40 box still passes 200x40.
    if (image.empty()) {
        setTexture(nullptr);
        setTextureRect(Rect(), false, m_dimensions);
        return;
    }
    // Only a real texture is refilled; with none yet, or a placeholder, the label gets a new one.
    if (m_texture && !m_texture->isPlaceholder()) {
        m_texture->setImage(image);  // same texture object: the label keeps its place in batches
    } else {
        Texture2D* texture = Texture2D::createWithImage(image);
        setTexture(texture);
    }
    // Needed for a reused texture as well, since the new picture may differ in size from the last.
    const Rect rect(0, 0, static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()));
    setTextureRect(rect, false, rect.size);
}

}  // namespace engine
