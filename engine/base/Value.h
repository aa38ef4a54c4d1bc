#pragma once
// A dynamically typed value as found in property lists: null, bool, integer, real, string,
// data, array or dictionary. Reading a missing key or a wrong type answers a neutral value.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Value {
  public:
    enum class Type { Null, Boolean, Integer, Real, String, Data, Array, Dictionary };
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;
    using Data = std::vector<uint8_t>;

    Value() = default;
    Value(bool v) : m_type(Type::Boolean), m_int(v ? 1 : 0) {}
    Value(int v) : m_type(Type::Integer), m_int(v) {}
    Value(int64_t v) : m_type(Type::Integer), m_int(v) {}
    Value(double v) : m_type(Type::Real), m_real(v) {}
    Value(const char* v) : m_type(Type::String), m_string(v ? v : "") {}
    Value(std::string v) : m_type(Type::String), m_string(std::move(v)) {}
    Value(Data v) : m_type(Type::Data), m_data(std::move(v)) {}
    Value(Array v) : m_type(Type::Array), m_array(std::move(v)) {}
    Value(Dictionary v) : m_type(Type::Dictionary), m_dict(std::move(v)) {}

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isDictionary() const { return m_type == Type::Dictionary; }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Real; }

    // Conversions: numbers and booleans convert into each other; strings are parsed as numbers.
    bool asBool() const;
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    const Array& asArray() const;            // empty array unless an array
    const Dictionary& asDictionary() const;  // empty dictionary unless a dictionary
    const Data& asData() const;
    Array& mutableArray();            // turns this value into an array if it is not one
    Dictionary& mutableDictionary();  // turns this value into a dictionary if it is not one

    bool hasKey(const std::string& key) const;
    // Missing key, or not a dictionary: the null value.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](size_t index) const;
    size_t size() const;  // elements of an array or dictionary, 0 otherwise

    static const Value& null();

  private:
    Type m_type = Type::Null;
    int64_t m_int = 0;
    double m_real = 0.0;
    std::string m_string;
    Data m_data;
    Array m_array;
    Dictionary m_dict;
};

}  // namespace engine
