#pragma once
// Turns UTF-8 text into an image of white glyphs (alpha = coverage) with SDL2_ttf.
//
// Each character takes the first font of the chain that has it: the requested font file, then
// DejaVu Sans, then Noto Sans CJK (face picked by the text: kana -> Japanese, hangul -> Korean,
// otherwise simplified Chinese; every face holds all CJK characters).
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
};

// An empty image for empty text in an unsized box, or when no font at all can be opened.
Image rasterizeText(const TextLayoutRequest& request);

// Whether a font file opens (SDL2_ttf); the label logs once when it does not.
bool canOpenFont(const std::string& fontPath);

// The fallback fonts found on this machine, in chain order (for diagnostics and tests).
std::vector<std::string> fallbackFontPaths();

// Characters (other than spaces) that no font of the chain has: what would show as tofu.
unsigned countMissingGlyphs(const TextLayoutRequest& request);

// Lines after wrapping, as UTF-8 (what rasterizeText draws), for tests of the layout rules.
std::vector<std::string> layoutLines(const TextLayoutRequest& request);

}  // namespace engine
