/*
 * Turns replay text into input events and back, and feeds or records them by frame. A line is
 * split into tokens, and the second token picks a row of one table, which says how many arguments
 * follow; the formatter walks the same table, so both directions agree on names and counts.
 * Parsing a whole text also enforces frames that do not go backwards, and the player depends on
 * that order because its cursor moves forward without searching. The recorder writes through the
 * same formatter and uses a null file handle to mean that nothing is open.
 */
#include "host/Replay.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace host {

namespace {

struct EventSyntax {
    const char* name;
    InputType type;
    int numbers;  // how many numeric arguments follow
};

// The -1 of the host row is not compared with an argument count: the parser takes a separate
// branch for host calls, and the formatter's number loop runs zero times for it.
constexpr EventSyntax kEvents[] = {
    {"down", InputType::Down, 2},
    {"move", InputType::Move, 2},
    {"up", InputType::Up, 2},
    {"tilt", InputType::Tilt, 3},
    {"back", InputType::Back, 0},
    {"background", InputType::Background, 0},
    {"foreground", InputType::Foreground, 0},
    {"host", InputType::HostCall, -1},
};

// What a bad line quotes goes to a terminal: bytes outside printable ASCII (escape codes, binary
// junk) are shown as \xNN, and a long line is cut.
std::string printable(const std::string& text) {
    // The limit is tested before each byte, so the result can run slightly over: an escape added
    // at length 199 gives 203 characters, and "..." follows if more input remains.
    constexpr size_t kLongest = 200;
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    // Read as unsigned so that bytes from 0x80 up stay positive; both kHex indexes then lie in 0
    // to 15.
    for (unsigned char c : text) {
        if (out.size() >= kLongest)
            return out + "...";
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Splits at blanks; "double quoted" tokens may hold blanks, \" and \\. A '#' outside quotes at the
// start of a token ends the line.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error) {
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // Reached just at the start of a token, so the '#' in a#b is ordinary text. A blank line
        // or a comment returns true with no tokens.
        if (i >= n || line[i] == '#')
            return true;
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                token += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token += line[i++];
        }
        // An empty pair of quotes still pushes a token, so empty arguments survive. A closing
        // quote ends the token without a blank after it: "a"b gives a and b.
        tokens.push_back(std::move(token));
    }
}

bool parseFrame(const std::string& text, uint64_t& frame) {
    // Eighteen digits reach at most 999999999999999999, which fits in 64 bits, so strtoull below
    // cannot overflow. Signs and blanks, which strtoull would accept, are refused by the digit
    // loop.
    if (text.empty() || text.size() > 18)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    frame = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

bool parseNumber(const std::string& text, float& value) {
    if (text.empty())
        return false;
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // make a good number look bad.
    errno = 0;
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    // The end check refuses trailing text such as 1.5x, and isfinite refuses the inf and nan
    // spellings that strtof accepts.
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

std::string quoteIfNeeded(const std::string& arg) {
    // Mirrors the tokenizer: an unquoted empty argument would vanish, and a leading '#' would turn
    // the rest of the line into a comment.
    bool plain = !arg.empty() && arg[0] != '#';
    for (char c : arg) {
        if (c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '\r' || c == '\n')
            plain = false;
    }
    if (plain)
        return arg;
    std::string quoted = "\"";
    for (char c : arg) {
        // Escapes the two characters the tokenizer unescapes: say "hi" is written as "say \"hi\"".
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string formatNumber(float value) {
    char buffer[32];
    // Nine significant digits are enough to get the same float back. The longest results, such as
    // -1.17549435e-38, fit the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

}  // namespace

bool parseReplayLine(const std::string& line, std::optional<ReplayEntry>& entry, std::string& error) {
    // Cleared first, so a failure or a comment line cannot leave the caller with an entry from an
    // earlier call.
    entry.reset();
    std::vector<std::string> tokens;
    if (!tokenize(line, tokens, error))
        return false;
    if (tokens.empty())
        return true;

    ReplayEntry result;
    if (!parseFrame(tokens[0], result.frame)) {
        error = "bad frame number \"" + tokens[0] + "\"";
        return false;
    }
    if (tokens.size() < 2) {
        error = "missing event after the frame number";
        return false;
    }
    const EventSyntax* syntax = nullptr;
    for (const EventSyntax& candidate : kEvents) {
        if (tokens[1] == candidate.name)
            syntax = &candidate;
    }
    if (!syntax) {
        error = "unknown event \"" + tokens[1] + "\"";
        return false;
    }
    result.event.type = syntax->type;
    // Cannot wrap below zero, since fewer than two tokens was refused above.
    const size_t args = tokens.size() - 2;
    if (syntax->type == InputType::HostCall) {
        if (args < 1) {
            error = "host needs a call name";
            return false;
        }
        result.event.hostName = tokens[2];
        // At least one argument means at least three tokens, so begin() + 3 is at most end(); a
        // call with just a name gets an empty list.
        result.event.hostArgs.assign(tokens.begin() + 3, tokens.end());
    } else {
        if (args != static_cast<size_t>(syntax->numbers)) {
            error = std::string(syntax->name) + " takes " + std::to_string(syntax->numbers) +
                    " numbers, not " + std::to_string(args);
            return false;
        }
        // Three slots cover the largest count in the table, that of tilt. Coordinates an event
        // does not use keep their default 0.
        float* slots[] = {&result.event.x, &result.event.y, &result.event.z};
        for (size_t k = 0; k < args; ++k) {
            if (!parseNumber(tokens[2 + k], *slots[k])) {
                error = "bad number \"" + tokens[2 + k] + "\"";
                return false;
            }
        }
    }
    entry = std::move(result);
    return true;
}

bool parseReplay(const std::string& text, std::vector<ReplayEntry>& entries, std::string& error) {
    entries.clear();
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++lineNumber;
        std::optional<ReplayEntry> entry;
        std::string lineError;
        if (!parseReplayLine(text.substr(start, end - start), entry, lineError)) {
            // The message may quote raw input, hence the pass through printable. Entries read
            // before the bad line stay in the output vector.
            error = "line " + std::to_string(lineNumber) + ": " + printable(lineError);
            return false;
        }
        if (entry) {
            // Equal frames are allowed, so several events can share one frame and keep their file
            // order.
            if (!entries.empty() && entry->frame < entries.back().frame) {
                error = "line " + std::to_string(lineNumber) + ": frame " + std::to_string(entry->frame) +
                        " comes after frame " + std::to_string(entries.back().frame);
                return false;
            }
            entries.push_back(std::move(*entry));
        }
        // Steps over the newline. After a last line without one, start becomes size + 1 and the
        // loop ends.
        start = end + 1;
    }
    return true;
}

std::string formatReplayEntry(const ReplayEntry& entry) {
    std::string line = std::to_string(entry.frame) + " ";
    const InputEvent& event = entry.event;
    for (const EventSyntax& syntax : kEvents) {
        if (syntax.type != event.type)
            continue;
        line += syntax.name;
        const float values[] = {event.x, event.y, event.z};
        for (int k = 0; k < syntax.numbers; ++k)
            line.append(" ").append(formatNumber(values[k]));
    }
    if (event.type == InputType::HostCall) {
        line.append(" ").append(quoteIfNeeded(event.hostName));
        for (const std::string& arg : event.hostArgs)
            line.append(" ").append(quoteIfNeeded(arg));
    }
    return line;
}

// With entries at frames 3, 5, 5 and 9, asking for 5 passes over 3, returns both events of 5 and
// leaves the cursor on 9; asking for 5 again returns nothing.
std::vector<InputEvent> ReplayPlayer::eventsForFrame(uint64_t frame) {
    std::vector<InputEvent> events;
    while (m_next < m_entries.size() && m_entries[m_next].frame < frame)
        ++m_next;
    while (m_next < m_entries.size() && m_entries[m_next].frame == frame) {
        events.push_back(m_entries[m_next].event);
        ++m_next;
    }
    return events;
}

ReplayRecorder::~ReplayRecorder() {
    close();
}

bool ReplayRecorder::open(const std::string& path) {
    // Releases a file that is still open before its handle is overwritten.
    close();
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file)
        return false;
    // The leading '#' makes this line a comment to the parser, so a recording can be read back as
    // it is.
    std::fputs("# quibs replay: FRAME EVENT ARGS (docs/replays.md)\n", m_file);
    std::fflush(m_file);
    return true;
}

void ReplayRecorder::record(uint64_t frame, const InputEvent& event) {
    // Callers may record unconditionally; without an open file the event is dropped.
    if (!m_file)
        return;
    std::fputs((formatReplayEntry({frame, event}) + "\n").c_str(), m_file);
    std::fflush(m_file);
}

void ReplayRecorder::close() {
    if (m_file)
        std::fclose(m_file);
    // The null handle makes a second close() harmless, which matters because the destructor and
    // open() both call it.
    m_file = nullptr;
}

}  // namespace host
