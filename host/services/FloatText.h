#pragma once
// Floats as text for the saved files, the same on every build: the shortest text that reads back
// as the same float, and the strict reverse (the whole text one number: no spaces, no '+', no hex,
// nothing out of range). The browser's C++ library has no floating-point to_chars/from_chars, so it
// takes the C library's way (the *WithC pair, built everywhere so the desktop tests it too).
#include <string>

namespace host {

std::string floatToText(float value);
bool textToFloat(const std::string& text, float& value);

std::string floatToTextWithC(float value);
bool textToFloatWithC(const std::string& text, float& value);

}  // namespace host
