#include "host/ConsoleFilter.h"

#include <algorithm>
#include <cctype>

namespace host {

bool isWarningOrError(const std::string& line) {
    // ALSA's own detail of a sound device that does not open: the log keeps it, and the audio
    // backend's own line says what it means.
    if (line.rfind("Audio: ALSA lib ", 0) == 0)
        return false;
    // The words the game's and engine's log lines use when something is wrong.
    static const char* const kProblemWords[] = {
        "cannot",   "can't",   "not found",  "corrupt",  "error",   "fail",        "missing",  "unknown",
        "rejected", "invalid", "unreadable", "no such",  "broken",  "assert",      "warning",  "refused",
        "does not", "not fit", "left out",   "no asset", "no font", "no text for", "no scene", "is not",
    };
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : kProblemWords) {
        if (lower.find(word) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace host
