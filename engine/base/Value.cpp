/*
 * Keeps a type tag beside separate storage members, with booleans sharing the integer one. Readers
 * switch on the tag and convert where they can, or fall back to a zero, an empty container or the
 * shared null, so chained lookups such as v["a"]["b"] need no checks between steps. The mutable
 * accessors convert the value in place first.
 */
#include "engine/base/Value.h"

#include <cstdint>
#include <cstdlib>

namespace engine {

// One static instance, so that lookups can return it by reference on a miss.
const Value& Value::null() {
    static const Value value;
    return value;
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Boolean:
        case Type::Integer:
            return m_int != 0;
        case Type::Real:
            return m_real != 0.0;
        case Type::String:
            // Case matters: "yes" parses as 0 and is false, while "0.5" is true.
            return m_string == "true" || m_string == "YES" || std::atof(m_string.c_str()) != 0.0;
        default:
            return false;
    }
}

int64_t Value::asInt64() const {
    switch (m_type) {
        case Type::Boolean:
        case Type::Integer:
            return m_int;
        case Type::Real:
            // Clamped (NaN is 0): a cast of a real outside the integers is undefined.
            if (!(m_real == m_real))
                return 0;
            // As a double this literal rounds up to 2^63, one past INT64_MAX, so >= is needed to
            // keep 2^63 itself out of the cast.
            if (m_real >= 9223372036854775807.0)
                return INT64_MAX;
            if (m_real <= -9223372036854775808.0)
                return INT64_MIN;
            return static_cast<int64_t>(m_real);
        case Type::String:
            // Parsing stops at the first character that does not fit: "12.7" gives 12 and "abc"
            // gives 0.
            return std::strtoll(m_string.c_str(), nullptr, 10);
        default:
            return 0;
    }
}

int Value::asInt() const {
    if (m_type == Type::Real) {
        if (!(m_real == m_real))
            return 0;
        if (m_real >= 2147483647.0)
            return 2147483647;
        if (m_real <= -2147483648.0)
            return -2147483647 - 1;
        return static_cast<int>(m_real);
    }
    // Integers and strings go through 64 bits and then saturate: 3000000000 becomes 2147483647.
    int64_t v = asInt64();
    if (v > 2147483647)
        return 2147483647;
    if (v < -2147483648LL)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (m_type) {
        case Type::Boolean:
        case Type::Integer:
            return static_cast<double>(m_int);
        case Type::Real:
            return m_real;
        case Type::String:
            return std::strtod(m_string.c_str(), nullptr);
        default:
            return 0.0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::String:
            return m_string;
        case Type::Boolean:
            return m_int ? "true" : "false";
        case Type::Integer:
            return std::to_string(m_int);
        case Type::Real: {
            char buffer[64];
            // Six significant digits, so 1234567.0 prints as 1.23457e+06 and does not read back
            // exactly.
            snprintf(buffer, sizeof buffer, "%g", m_real);
            return buffer;
        }
        default:
            return std::string();
    }
}

const Value::Array& Value::asArray() const {
    static const Array empty;
    return m_type == Type::Array ? m_array : empty;
}

const Value::Dictionary& Value::asDictionary() const {
    static const Dictionary empty;
    return m_type == Type::Dictionary ? m_dict : empty;
}

const Value::Data& Value::asData() const {
    static const Data empty;
    return m_type == Type::Data ? m_data : empty;
}

Value::Array& Value::mutableArray() {
    // Any other kind is replaced outright: a string held before is lost and the caller gets an
    // empty array.
    if (m_type != Type::Array)
        *this = Value(Array{});
    return m_array;
}

Value::Dictionary& Value::mutableDictionary() {
    if (m_type != Type::Dictionary)
        *this = Value(Dictionary{});
    return m_dict;
}

bool Value::hasKey(const std::string& key) const {
    // True also for a key that stores null, which operator[] cannot tell from a missing one.
    return m_type == Type::Dictionary && m_dict.count(key) != 0;
}

const Value& Value::operator[](const std::string& key) const {
    if (m_type != Type::Dictionary)
        return null();
    auto it = m_dict.find(key);
    return it == m_dict.end() ? null() : it->second;
}

const Value& Value::operator[](size_t index) const {
    if (m_type != Type::Array || index >= m_array.size())
        return null();
    return m_array[index];
}

size_t Value::size() const {
    if (m_type == Type::Array)
        return m_array.size();
    if (m_type == Type::Dictionary)
        return m_dict.size();
    return 0;
}

}  // namespace engine
