#pragma once
// A level format is a table: one row per attribute of the object elements, naming the record
// field it fills, how its text is read and what an object without it gets. LevelReader walks a
// file with such a table; LevelLoader and World3Loader each own one.
//
// The reader keeps one working record for the whole file: every object starts from the previous
// object's values, each row updates its field, and the record is appended. So a row either
// resets its field when the attribute is absent (the default) or, with keepsPrevious(), leaves
// the previous object's value. Text that is no value of the field (no number, an unknown name)
// counts as absent.
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Game/LevelXml.h"

class TiXmlElement;

// A word of the file and the number it stands for ("Saw" -> 33, "Vertical" -> 2).
struct LevelName {
    const char* text;
    int value;
};

// The path names of saws and moving platforms (SawPath::SawPathType).
inline constexpr LevelName kLevelPathNames[] = {
    {"Static", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Diagonal", 3}, {"Zigzag", 4},
};

// The value of `text` in `names`; false (and `value` untouched) when it is not there. Exact,
// case-sensitive comparison.
bool findLevelName(std::span<const LevelName> names, const char* text, int& value);

template <class Record>
class LevelAttribute {
  public:
    // Stores the attribute's text into the record; false when the text is no value of the field.
    using Store = std::function<bool(Record&, const char* text)>;
    // Sets the field to its value in `start`.
    using Reset = std::function<void(Record&, const Record& start)>;

    LevelAttribute(const char* name, Store store, Reset reset)
        : m_name(name), m_store(std::move(store)), m_reset(std::move(reset)) {}

    // An object without the attribute keeps the previous object's value.
    LevelAttribute keepsPrevious() const {
        LevelAttribute row = *this;
        row.m_keepsPrevious = true;
        return row;
    }
    // Read only on objects whose "IsPhysics" is non-zero; other objects keep the previous value.
    LevelAttribute onlyOnPhysicsObjects() const {
        LevelAttribute row = *this;
        row.m_onlyOnPhysics = true;
        return row;
    }
    // Read only on objects of this "Tag"; on others the attribute counts as absent.
    LevelAttribute onlyOnTag(const char* tag) const {
        LevelAttribute row = *this;
        row.m_onlyOnTag = tag;
        return row;
    }

    void read(const TiXmlElement& object, Record& record, const Record& start) const {
        if (m_onlyOnPhysics && !LevelXml::isPhysicsObject(object))
            return;
        const char* text = LevelXml::attribute(object, m_name);
        if (m_onlyOnTag && !LevelXml::hasTag(object, m_onlyOnTag))
            text = nullptr;
        if (text && m_store(record, text))
            return;
        if (!m_keepsPrevious)
            m_reset(record, start);
    }

  private:
    const char* m_name;
    Store m_store;
    Reset m_reset;
    bool m_keepsPrevious = false;
    bool m_onlyOnPhysics = false;
    const char* m_onlyOnTag = nullptr;
};

template <class Record>
struct LevelFormat {
    // Where y is flipped against: the root's "height" (854 when it has none) or always 854.
    enum class FlipHeight { kRootHeight, kScreenHeight };

    // The values before the file's first object.
    Record start;
    // Holds the file's y while reading; each record gets the flip height minus it.
    int Record::*flippedY;
    FlipHeight flipHeight;
    // Logs "Xml Path: %s " and "Buffer %s" for every file it reads.
    bool logsFile;
    std::vector<LevelAttribute<Record>> attributes;
};

// The rows, by how the attribute's text is read.
namespace LevelRow {

// A row for `field` that turns the text into the field's value with `parse(text, value)`, which
// answers false (and leaves `value` alone) for text that is no value.
template <class Record, class Field, class Parse>
LevelAttribute<Record> parsed(const char* name, Field Record::*field, Parse parse) {
    return {name, [field, parse](Record& record, const char* text) { return parse(text, record.*field); },
            [field](Record& record, const Record& start) { record.*field = start.*field; }};
}

// A whole number (saturated to the int range) into an int or float field.
template <class Record, class Field>
LevelAttribute<Record> integer(const char* name, Field Record::*field) {
    return parsed(name, field, [](const char* text, Field& value) {
        int number = 0;
        if (!LevelXml::parseInt(text, number))
            return false;
        value = static_cast<Field>(number);
        return true;
    });
}

// A whole number turned into the field's value by `convert`.
template <class Record>
LevelAttribute<Record> integer(const char* name, int Record::*field, int (*convert)(int)) {
    return parsed(name, field, [convert](const char* text, int& value) {
        int number = 0;
        if (!LevelXml::parseInt(text, number))
            return false;
        value = convert(number);
        return true;
    });
}

// A decimal number into a float field (beyond the float range: +-infinity).
template <class Record>
LevelAttribute<Record> decimal(const char* name, float Record::*field) {
    return parsed(name, field, [](const char* text, float& value) {
        double number = 0.0;
        if (!LevelXml::parseDouble(text, number))
            return false;
        value = LevelXml::toFloat(number);
        return true;
    });
}

// The text as it stands.
template <class Record>
LevelAttribute<Record> text(const char* name, std::string Record::*field) {
    return parsed(name, field, [](const char* text, std::string& value) {
        value = text;
        return true;
    });
}

// A word looked up in `names`; a word not there counts as absent.
template <class Record>
LevelAttribute<Record> named(const char* name, int Record::*field, std::span<const LevelName> names) {
    return parsed(name, field,
                  [names](const char* text, int& value) { return findLevelName(names, text, value); });
}

}  // namespace LevelRow
