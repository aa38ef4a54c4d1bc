// Replay files from outside: parsed (or refused with a reason), and every line the parser accepts
// written back and read again to the same event, so a recorded replay always plays back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<host::ReplayEntry> entries;
    std::string error;
    if (!host::parseReplay(text, entries, error)) {
        if (error.empty())
            std::abort();  // a refusal always says why
        return 0;
    }
    host::ReplayPlayer player(entries);
    for (const host::ReplayEntry& entry : entries) {
        std::optional<host::ReplayEntry> again;
        if (!host::parseReplayLine(host::formatReplayEntry(entry), again, error) || !again ||
            !(*again == entry))
            std::abort();
        player.eventsForFrame(entry.frame);
    }
    return 0;
}
