#include "host/services/FloatText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace host {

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
    char buffer[64];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value)
            break;
    }
    return buffer;
}

bool textToFloat(const std::string& text, float& value) {
    if (text.empty() || text.find_first_of(" \t\n\r\f\v+xX") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE)
        return false;
    value = parsed;
    return true;
}

#endif

}  // namespace host
