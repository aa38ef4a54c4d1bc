#pragma once
// The desktop's persistent key-value store: typed values (integer, float, text) in one file.
// Setters only change memory and mark the store dirty; flush() writes the whole file at once,
// replacing it atomically, so the host coalesces a frame's writes into one. A truncated or
// corrupt file is renamed aside with one log line and the store starts empty (the defaults).
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace host {

class KeyValueStore {
  public:
    using Value = std::variant<int32_t, float, std::string>;

    // Reads `path` if it exists. Nothing is written until the first flush() with changes.
    explicit KeyValueStore(std::string path);

    const std::string& getPath() const { return m_path; }

    void setInteger(const std::string& key, int32_t value) { set(key, value); }
    void setFloat(const std::string& key, float value) { set(key, value); }
    void setString(const std::string& key, const std::string& value) { set(key, value); }

    // A never-stored key (or one stored with another type) answers the given default.
    int32_t getInteger(const std::string& key, int32_t defaultValue) const;
    float getFloat(const std::string& key, float defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    bool contains(const std::string& key) const { return m_values.count(key) != 0; }
    const std::map<std::string, Value>& values() const { return m_values; }

    bool isDirty() const { return m_dirty; }
    // Writes the file when something changed since the last write; false when writing failed
    // (the changes stay pending and the next flush tries again).
    bool flush();
    // flush() for a caller that asks every frame: after a failed write the next tries wait 1, 2,
    // 4, ... calls (up to kMostCallsBetweenRetries), so a full disk is not hammered every frame.
    void flushWhenDue();
    static constexpr int kMostCallsBetweenRetries = 3600;  // a minute of frames

    // The file's text for a set of values, and the reverse (false: truncated or corrupt).
    static std::string serialize(const std::map<std::string, Value>& values);
    static bool parse(const std::string& text, std::map<std::string, Value>& values, std::string& problem);

  private:
    void set(const std::string& key, Value value);
    void loadFile();

    std::string m_path;
    std::map<std::string, Value> m_values;
    bool m_dirty = false;
    bool m_lastWriteFailed = false;
    int m_callsBetweenRetries = 0;
    int m_callsUntilRetry = 0;
};

}  // namespace host
