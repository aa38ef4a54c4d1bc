/*
 * Turns property-list XML into a tree of Values and reads the brace-style number strings found
 * inside them. readPlistFile resolves and loads a file, then hands its text to parsePlist, which
 * lets TinyXML-2 build the document and a Parser walk it recursively. Whatever goes wrong on the
 * way ends up in the Parser's error string, and parsePlist turns a non-empty error into one log
 * line and an empty dictionary. The geometry functions stand apart from this: they collect the
 * numbers of a string and ignore its punctuation.
 */
#include "engine/platform/PlistReader.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Far beyond any sheet, shape file or text table (tens of kilobytes, under ten levels deep).
// TinyXML-2 itself stops at 100 levels, so its recursive parse stays within any stack.
constexpr size_t kMaxBytes = 4 << 20;
constexpr int kMaxDepth = 64;

// State of one parse. A non-empty error is what marks the parse as failed, so each document needs
// a fresh Parser.
struct Parser {
    std::string error;

    bool fail(const std::string& message) {
        // The first message wins because it is set closest to the faulty element. Returning false
        // lets callers report and leave in one statement.
        if (error.empty())
            error = message;
        return false;
    }

    // Collects six bits per character and emits a byte whenever eight are ready. "QUI=" gives 16,
    // 20 and 8: after the second, 1044 >> 4 is 65 ('A'); after the third, the low byte of 66824 >>
    // 2 is 66 ('B'). The two bits left over are dropped.
    static bool decodeBase64(const char* text, Value::Data& out) {
        auto decode = [](char c) -> int {
            if (c >= 'A' && c <= 'Z')
                return c - 'A';
            if (c >= 'a' && c <= 'z')
                return c - 'a' + 26;
            if (c >= '0' && c <= '9')
                return c - '0' + 52;
            if (c == '+')
                return 62;
            if (c == '/')
                return 63;
            return -1;
        };
        unsigned buffer = 0;
        int bits = 0;
        for (const char* p = text; *p; ++p) {
            // Padding ends the data; anything after it is not looked at.
            if (*p == '=')
                break;
            if (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')
                continue;
            int v = decode(*p);
            if (v < 0)
                return false;
            // The buffer is never cleared: used bits move up and fall off the unsigned value, and
            // the 0xff mask below hides those still there.
            buffer = (buffer << 6) | static_cast<unsigned>(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xff));
            }
        }
        return true;
    }

    static bool parseInteger(const char* text, int64_t& out) {
        char* end = nullptr;
        // strtoll sets errno only on failure, so a stale ERANGE would otherwise reject a good
        // number.
        errno = 0;
        long long v = strtoll(text, &end, 10);
        // strtoll skips leading blanks itself; trailing ones are skipped here, so "12 " passes and
        // "12px" does not.
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r'))
            ++end;
        if (end == text || (end && *end) || errno == ERANGE)
            return false;
        out = v;
        return true;
    }

    // Takes whatever strtod takes, exponents included, as long as only blanks follow.
    static bool parseReal(const char* text, double& out) {
        char* end = nullptr;
        double v = strtod(text, &end);
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r'))
            ++end;
        if (end == text || (end && *end))
            return false;
        out = v;
        return true;
    }

    // Converts one element and, for dict and array, its children by recursion. `out` is assigned
    // only once the whole element has succeeded, so a failure deep inside leaves the caller's
    // value as it was.
    bool parseValue(const tinyxml2::XMLElement* element, Value& out, int depth) {
        // Depths 0 to 63 pass, so the 65th nested value is refused.
        if (depth >= kMaxDepth)  // the top value is at depth 0
            return fail("values nested more than " + std::to_string(kMaxDepth) + " deep");
        const char* name = element->Name();
        const char* text = element->GetText();
        // GetText() is null for an element such as <string/>. That becomes an empty string, while
        // an empty integer or real fails in its number parser.
        if (!text)
            text = "";
        if (strcmp(name, "dict") == 0) {
            Value::Dictionary dict;
            for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
                 child = child->NextSiblingElement()) {
                if (strcmp(child->Name(), "key") != 0)
                    return fail("a dict entry without a key");
                std::string key = child->GetText() ? child->GetText() : "";
                // The next element is taken as the value whatever its name, so two keys in a row
                // fail in the recursive call as an unknown element <key>.
                const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
                if (!valueElement)
                    return fail("key '" + key + "' without a value");
                Value value;
                if (!parseValue(valueElement, value, depth + 1))
                    return false;
                // A repeated key replaces the earlier value.
                dict[key] = std::move(value);
                // Steps onto the value, so that the loop's own advance lands on the next key.
                child = valueElement;
            }
            out = Value(std::move(dict));
        } else if (strcmp(name, "array") == 0) {
            Value::Array array;
            for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
                 child = child->NextSiblingElement()) {
                Value value;
                if (!parseValue(child, value, depth + 1))
                    return false;
                array.push_back(std::move(value));
            }
            out = Value(std::move(array));
        } else if (strcmp(name, "string") == 0 || strcmp(name, "date") == 0) {
            out = Value(std::string(text));
        } else if (strcmp(name, "integer") == 0) {
            int64_t v = 0;
            if (!parseInteger(text, v))
                return fail(std::string("bad integer '") + text + "'");
            out = Value(v);
        } else if (strcmp(name, "real") == 0) {
            double v = 0;
            if (!parseReal(text, v))
                return fail(std::string("bad real '") + text + "'");
            out = Value(v);
        } else if (strcmp(name, "true") == 0) {
            out = Value(true);
        } else if (strcmp(name, "false") == 0) {
            out = Value(false);
        } else if (strcmp(name, "data") == 0) {
            Value::Data data;
            if (!decodeBase64(text, data))
                return fail("bad base64 data");
            out = Value(std::move(data));
        } else {
            return fail(std::string("unknown element <") + name + ">");
        }
        return true;
    }
};

}  // namespace

Value parsePlist(const std::string& text, const std::string& origin) {
    tinyxml2::XMLDocument document;
    Parser parser;
    Value result;
    // Checked before parsing, so oversized text never becomes an XML tree; exactly 4194304 bytes
    // still pass.
    if (text.size() > kMaxBytes) {
        parser.fail(std::to_string(text.size()) + " bytes long, more than " + std::to_string(kMaxBytes));
    } else if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        parser.fail(std::string("not XML (") + document.ErrorStr() + ")");
    } else {
        const tinyxml2::XMLElement* root = document.RootElement();
        const tinyxml2::XMLElement* top = root;
        // The plist wrapper is optional: any other root element is itself taken as the value.
        if (root && strcmp(root->Name(), "plist") == 0)
            top = root->FirstChildElement();
        if (!top) {
            parser.fail("no value in the property list");
        } else {
            parser.parseValue(top, result, 0);
        }
    }
    // The result of parseValue is not needed above, since each of its failures leaves a message
    // here.
    if (!parser.error.empty()) {
        log("Plist: cannot read %s: %s", origin.c_str(), parser.error.c_str());
        return Value(Value::Dictionary{});
    }
    return result;
}

Value readPlistFile(const std::string& filename) {
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    std::error_code unknown;
    // The error_code overload does not throw. When the size cannot be found, readFile below
    // decides whether the file is usable, and parsePlist checks the length again.
    const uintmax_t bytes = std::filesystem::file_size(path, unknown);
    if (!unknown && bytes > kMaxBytes) {  // refused before it is read into memory
        log("Plist: cannot read %s: %ju bytes long, more than %zu", path.c_str(), bytes, kMaxBytes);
        return Value(Value::Dictionary{});
    }
    std::string text;
    if (!FileUtils::getInstance().readFile(path, text)) {
        log("Plist: cannot open %s", filename.c_str());
        return Value(Value::Dictionary{});
    }
    return parsePlist(text, path);
}

namespace {

// Reads the numbers of a "{a,b}" or "{{a,b},{c,d}}" string in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = strtof(p, &end);
            // A lone sign or dot starts no number; step past it, or the loop would never end.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

}  // namespace

// Uses the first two numbers and ignores further ones; with fewer than two the result is a default
// Point.
Point pointFromString(const std::string& text) {
    std::vector<float> n = numbersIn(text);
    return n.size() >= 2 ? Point(n[0], n[1]) : Point();
}

Size sizeFromString(const std::string& text) {
    std::vector<float> n = numbersIn(text);
    return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}

// "{{2,4},{32,48}}" gives 2, 4, 32, 48 in that order: origin first, then size.
Rect rectFromString(const std::string& text) {
    std::vector<float> n = numbersIn(text);
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

}  // namespace engine
