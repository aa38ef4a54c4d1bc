/*
 * Converts between UTF-8 bytes and code points, one code point at a time. The decoder advances a
 * caller-held index by at least one byte per call, which is what ends the whole-string loop; the
 * encoder appends to an existing string.
 */
#include "engine/base/Utf8.h"

namespace engine {

char32_t decodeUtf8At(const std::string& text, size_t& index) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(index++);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t cp;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacementCharacter;
    }
    // For E2 82 AC the lead leaves 2, then (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC.
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so E2 41 yields U+FFFD and then 'A'.
        if (index >= text.size() || (byte(index) & 0xC0) != 0x80)
            return kReplacementCharacter;
        cp = (cp << 6) | (byte(index++) & 0x3F);
    }
    // C0 80 carries 0, below the two-byte minimum of 0x80, and is rejected as overlong.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacementCharacter;
    return cp;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    // Each code point takes at least one byte, so the loop never has to reallocate.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        out.push_back(decodeUtf8At(text, i));
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace engine
