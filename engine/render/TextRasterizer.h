#pragma once
// Turns UTF-8 text into an image of white glyphs (alpha = coverage) with SDL2_ttf.
//
// Each character takes the first font of the chain that has it: the requested font file, then
// DejaVu Sans, then Noto Sans CJK (face picked by the text: kana -> Japanese, hangul -> Korean,
// otherwise simplified Chinese; every face holds all CJK characters).
//
// Lines wrap at spaces (Latin, Cyrillic, Korean: never inside a word) and between CJK characters,
// but never before closing punctuation ("、", "。", "：", small kana, ...) or after an opening
// bracket. A word wider than the box is cut where it overflows.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/TextAlignment.h"

namespace engine {

struct TextLayoutRequest {
    std::string text;
    std::string fontPath;  // full path; empty or unreadable: the fallback fonts alone
    int pixelSize = 12;
    int boxWidth = 0;   // 0: no wrapping, as wide as the longest line
    int boxHeight = 0;  // 0: as high as the lines
    TextAlignment hAlignment = TextAlignment::Left;
    VerticalTextAlignment vAlignment = VerticalTextAlignment::Top;
    // With a box width: the smallest size rasterizeFittedText may shrink to (0: no shrinking).
    int minPixelSize = 0;
};

struct FittedText {
    Image image;
    int pixelSize = 0;  // the size the text was drawn at
    bool fits = false;  // whole, inside the box, no word cut
    bool cut = false;   // did not fit even at the smallest size: cut with an ellipsis
};

// An empty image for empty text in an unsized box, or when no font at all can be opened.
Image rasterizeText(const TextLayoutRequest& request);

// Shrinks the size step by step until the text fits its box (no word cut, not taller than the
// box), down to `minPixelSize`; what still does not fit there is cut after the last line that
// fits and ends with "…".
FittedText rasterizeFittedText(const TextLayoutRequest& request);

// Whether a font file opens (SDL2_ttf); the label logs once when it does not.
bool canOpenFont(const std::string& fontPath);

// The fallback fonts found on this machine, in chain order (for diagnostics and tests).
std::vector<std::string> fallbackFontPaths();

// Characters (other than spaces) that no font of the chain has: what would show as tofu.
unsigned countMissingGlyphs(const TextLayoutRequest& request);

// Lines after wrapping, as UTF-8 (what rasterizeText draws), for tests of the layout rules.
std::vector<std::string> layoutLines(const TextLayoutRequest& request);

}  // namespace engine
