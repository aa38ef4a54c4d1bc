#pragma once
// Reads ".sam" clips (docs/formats/sam.md). Bad input never crashes: the clip is rejected with one
// log line naming the file and the reason.
#include <memory>
#include <string>

#include "engine/anim/Clip.h"

namespace engine {

class ClipReader {
  public:
    // Parses clip text. `clipPath` is the clip's full path: the sheet and picture files are relative
    // to its folder, and the log line names it. Null (and one log line) when the text is rejected.
    static std::shared_ptr<Clip> parse(const std::string& text, const std::string& clipPath);
    // Reads and parses a file; a missing file is one log line and null.
    static std::shared_ptr<Clip> readFile(const std::string& fullPath);
};

}  // namespace engine
