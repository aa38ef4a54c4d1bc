#pragma once
// XML property lists into Values: dict, array, string, integer, real, true/false, data (base64),
// date (kept as its text). A malformed file yields an empty dictionary and one log line.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {

// Reads a file (name resolved through FileUtils).
Value readPlistFile(const std::string& filename);
// Parses text; `origin` names the source in the log line.
Value parsePlist(const std::string& text, const std::string& origin = "plist");

// The "{x,y}", "{w,h}" and "{{x,y},{w,h}}" strings of sprite sheets and shape files.
// Malformed text gives zeros.
Point pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);
Rect rectFromString(const std::string& text);

}  // namespace engine
