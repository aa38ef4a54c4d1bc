#pragma once
// Replays: the player's input as plain text, one event a line, keyed by frame number
// (docs/replays.md). The same events come from the window (and are recorded) or from a file.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace host {

enum class InputType { Down, Move, Up, Tilt, Back, Background, Foreground, HostCall };

// One input event. Touches are in design coordinates (x, y); a tilt is an acceleration in g (x, y, z).
struct InputEvent {
    InputType type = InputType::Back;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::string hostName;               // HostCall only
    std::vector<std::string> hostArgs;  // HostCall only

    bool operator==(const InputEvent& other) const = default;
};

struct ReplayEntry {
    uint64_t frame = 0;
    InputEvent event;

    bool operator==(const ReplayEntry& other) const = default;
};

// Parses one line. True with `entry` empty for a blank or comment line; false with a message in
// `error` for a malformed one.
bool parseReplayLine(const std::string& line, std::optional<ReplayEntry>& entry, std::string& error);
// Parses a whole replay; frames must not go backwards. On failure `error` reads "line N: ...".
bool parseReplay(const std::string& text, std::vector<ReplayEntry>& entries, std::string& error);
// The line (without newline) that parses back to the same entry, floats exactly.
std::string formatReplayEntry(const ReplayEntry& entry);

// Hands out a replay's events frame by frame.
class ReplayPlayer {
  public:
    explicit ReplayPlayer(std::vector<ReplayEntry> entries) : m_entries(std::move(entries)) {}
    // The events of `frame` in file order; frames must be asked for in increasing order (events of
    // frames that were skipped are dropped).
    std::vector<InputEvent> eventsForFrame(uint64_t frame);
    bool isFinished() const { return m_next >= m_entries.size(); }
    // Frame of the last event (0 for an empty replay).
    uint64_t lastFrame() const { return m_entries.empty() ? 0 : m_entries.back().frame; }

  private:
    std::vector<ReplayEntry> m_entries;
    size_t m_next = 0;
};

// Writes events as replay lines while the game runs; every line is flushed, so a crash keeps what
// was played.
class ReplayRecorder {
  public:
    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // False when the file cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return m_file != nullptr; }
    void record(uint64_t frame, const InputEvent& event);
    void close();

  private:
    std::FILE* m_file = nullptr;
};

}  // namespace host
