#include "host/services/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {

std::string floatToTextWithC(float value) {
    char buffer[64];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value)
            break;
    }
    return buffer;
}

bool textToFloatWithC(const std::string& text, float& value) {
    // strtof would skip leading spaces and take a '+', hexadecimal, "inf" and "nan" spelt out.
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
        text.find_first_of("xX") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    // Out of range: too large, or so small it reads as zero (a tiny subnormal is still a number).
    if (end != text.c_str() + text.size() || (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0f)))
        return false;
    value = parsed;
    return true;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string floatToText(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

bool textToFloat(const std::string& text, float& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

#else

std::string floatToText(float value) {
    return floatToTextWithC(value);
}

bool textToFloat(const std::string& text, float& value) {
    return textToFloatWithC(text, value);
}

#endif

}  // namespace host
