#pragma once
// UTF-8 <-> UTF-16 for host strings. JNI's own "UTF" functions use modified UTF-8, which differs
// for NUL and for characters beyond the basic plane (emoji in profile names), so we convert here.
// Malformed input becomes U+FFFD instead of failing.
#include <string>

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);
