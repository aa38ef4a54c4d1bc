/*
 * Keeps typed values in a map sorted by key and saves the whole map as one text file with a count
 * and a checksum. The constructor loads the file through parse(), setters change the map and mark
 * it dirty, and flush() writes out what serialize() makes of it. serialize() and parse() must stay
 * exact mirrors: changing the encoding or the trailer in one makes the other refuse the file. The
 * dirty mark is cleared after a successful write, so failed changes wait for a later flush.
 */
#include "host/services/KeyValueStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/services/FloatText.h"

namespace host {
namespace {

// "quibs-store 1", one line per value ("i KEY 12", "f KEY 0.5", "s KEY TEXT"), then
// "end COUNT CHECKSUM": a file cut short or altered fails the count or the checksum.
const char* const kHeader = "quibs-store 1";

// 64-bit FNV-1a: xor in a byte, then multiply, wrapping modulo 2^64. A signed char would extend
// the sign of bytes from 0x80 up and change the hash between platforms.
uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Keys and texts are percent-encoded so that every record is one line of space-free words; the
// empty text is a lone "%" (an empty word would vanish between the spaces).
const char* const kEmpty = "%";

std::string encode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    if (text.empty())
        return kEmpty;
    std::string out;
    for (unsigned char c : text) {
        // Bytes from 0x80 up pass through, so UTF-8 text stays readable in the file. Escaping '%'
        // itself keeps a real "%" (written "%25") apart from the empty marker; "a b" becomes
        // "a%20b".
        if (c <= ' ' || c == '%' || c == 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool decode(const std::string& text, std::string& out) {
    out.clear();
    if (text == kEmpty)
        return true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Both hex digits must be there: for "%4", i is 0 and the size 2, so it is refused before
        // from_chars could read past the end.
        if (i + 2 >= text.size())
            return false;
        auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // from_chars stops at a bad digit without an error, so "%4z" yields 4; the end pointer is
        // what catches it.
        if (ec != std::errc() || end != text.data() + i + 3)
            return false;
        out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

bool parseNumber(const std::string& text, int32_t& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseNumber(const std::string& text, float& value) {
    return textToFloat(text, value);
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : m_path(std::move(path)) {
    loadFile();
}

void KeyValueStore::loadFile() {
    FILE* file = std::fopen(m_path.c_str(), "rb");
    if (!file) {
        if (errno != ENOENT)
            engine::log("host: cannot read %s (%s); starting from defaults", m_path.c_str(), strerror(errno));
        return;
    }
    std::string text;
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);

    std::string problem;
    // A local map, because parse() can fail after filling part of it; m_values then stays empty.
    std::map<std::string, Value> values;
    if (parse(text, values, problem)) {
        m_values = std::move(values);
        return;
    }
    const std::string aside = m_path + ".corrupt";
    // flush() writes to m_path, so without the rename it would replace the damaged contents.
    std::rename(m_path.c_str(), aside.c_str());
    engine::log("host: store file %s is corrupt (%s): set aside as %s, starting from defaults",
                m_path.c_str(), problem.c_str(), aside.c_str());
}

void KeyValueStore::set(const std::string& key, Value value) {
    auto it = m_values.find(key);
    // Variants compare the type first, so integer 1 over float 1 counts as a change, while storing
    // an equal value again causes no write.
    if (it != m_values.end() && it->second == value)
        return;
    m_values[key] = std::move(value);
    m_dirty = true;
}

int32_t KeyValueStore::getInteger(const std::string& key, int32_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool KeyValueStore::flush() {
    if (!m_dirty)
        return true;
    std::string why;
    if (!engine::FileUtils::writeFileAtomically(m_path, serialize(m_values), &why)) {
        if (!m_lastWriteFailed)
            engine::log("host: could not save the store to %s (%s); will retry", m_path.c_str(), why.c_str());
        m_lastWriteFailed = true;
        // Doubles the wait: 0 becomes 1 through the lower clamp, then 2, 4 and so on to 2048, and
        // 4096 is cut to 3600.
        m_callsBetweenRetries = std::clamp(m_callsBetweenRetries * 2, 1, kMostCallsBetweenRetries);
        m_callsUntilRetry = m_callsBetweenRetries;
        return false;
    }
    if (m_lastWriteFailed)
        engine::log("host: the store is saved to %s again", m_path.c_str());
    m_lastWriteFailed = false;
    m_callsBetweenRetries = 0;
    m_dirty = false;
    return true;
}

void KeyValueStore::flushWhenDue() {
    // The wait applies here, while a direct flush() tries at once. After the first failure the
    // count is 1, so one call is skipped and the next one writes.
    if (m_lastWriteFailed && m_callsUntilRetry > 0) {
        --m_callsUntilRetry;
        return;
    }
    flush();
}

std::string KeyValueStore::serialize(const std::map<std::string, Value>& values) {
    std::string body = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            body += "i " + encode(key) + " " + std::to_string(*i) + "\n";
        } else if (const float* f = std::get_if<float>(&value)) {
            body += "f " + encode(key) + " " + floatToText(*f) + "\n";
        } else {
            body += "s " + encode(key) + " " + encode(std::get<std::string>(value)) + "\n";
        }
    }
    char trailer[64];
    // The hash covers the header and every record with its newline, the same bytes that parse()
    // cuts out as body.
    std::snprintf(trailer, sizeof trailer, "end %zu %016llx\n", values.size(),
                  static_cast<unsigned long long>(fnv1a(body)));
    return body + trailer;
}

bool KeyValueStore::parse(const std::string& text, std::map<std::string, Value>& values,
                          std::string& problem) {
    values.clear();
    // Records start with i, f or s and encoded words hold no newline, so in text from serialize()
    // this matches just the trailer. Cutting at endLine + 1 leaves the newline in body: for an
    // empty store endLine is 13 and body is the 14 bytes of the header line.
    const size_t endLine = text.rfind("\nend ");
    if (text.empty() || text.back() != '\n' || endLine == std::string::npos) {
        problem = "truncated";
        return false;
    }
    const std::string body = text.substr(0, endLine + 1);
    const std::string trailer = text.substr(endLine + 1);
    char expected[64];
    std::istringstream lines(body);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) {
        problem = "unknown header";
        return false;
    }
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string type, key, rawKey, rawValue, extra;
        if (!(words >> type >> rawKey) || !decode(rawKey, key)) {
            problem = "malformed line";
            return false;
        }
        // A missing value leaves rawValue empty: the number parsers refuse that, while decode()
        // takes it as the empty text.
        words >> rawValue;
        if (words >> extra) {
            problem = "malformed line";
            return false;
        }
        bool ok = false;
        if (type == "i") {
            int32_t v = 0;
            ok = parseNumber(rawValue, v);
            values[key] = v;
        } else if (type == "f") {
            float v = 0;
            ok = parseNumber(rawValue, v);
            values[key] = v;
        } else if (type == "s") {
            std::string v;
            ok = decode(rawValue, v);
            values[key] = v;
        }
        if (!ok) {
            problem = "malformed value of " + key;
            return false;
        }
    }
    // Rebuilding the trailer and comparing whole strings checks count, hash and spacing in one
    // step. The count is of distinct keys, since a repeated key overwrites its earlier entry in
    // the map.
    std::snprintf(expected, sizeof expected, "end %zu %016llx\n", values.size(),
                  static_cast<unsigned long long>(fnv1a(body)));
    if (trailer != expected) {
        problem = "checksum mismatch";
        return false;
    }
    return true;
}

}  // namespace host
