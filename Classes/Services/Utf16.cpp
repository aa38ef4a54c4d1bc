/*
 * Converts text between UTF-8 and UTF-16 in one pass each way, with surrogate pairs for code
 * points from U+10000 up.
 */
#include "Services/Utf16.h"

#include "engine/base/Utf8.h"

namespace {

using engine::appendUtf8;
constexpr char32_t kReplacement = engine::kReplacementCharacter;

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // decodeUtf8At() moves i past the bytes it read; the loop header does not.
        char32_t cp = engine::decodeUtf8At(text, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // U+1F600 leaves 0xF600, which gives the pair 0xD83D, 0xDE00.
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The ++i consumes the low half too; otherwise that half would come out again as
            // U+FFFD.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            unit = kReplacement;
        }
        appendUtf8(out, unit);
    }
    return out;
}
