#pragma once
// UTF-8 decoding and encoding. Malformed input becomes U+FFFD instead of failing.
#include <string>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `index` and moves `index` past it. Overlong forms,
// surrogates and values beyond U+10FFFF decode as U+FFFD.
char32_t decodeUtf8At(const std::string& text, size_t& index);
std::u32string decodeUtf8(const std::string& text);
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
