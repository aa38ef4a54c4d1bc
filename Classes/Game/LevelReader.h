#pragma once
// The one path from a level file to its records, for every level format: read the file, walk the
// object elements, fill one record per object from the format's table, one log line per fault.
#include <functional>
#include <string>
#include <vector>

#include "Game/LevelFormat.h"
#include "Game/LevelXml.h"

class TiXmlElement;

namespace LevelReader {

// Reads "Common/Levels/Level_<level>.xml" into `text`; false (logged) when it cannot be read.
// With `logsFile` it logs "Xml Path: %s " and "Buffer %s" as well.
bool loadFile(int level, bool logsFile, std::string& text);

// Calls `readObject` for every child element of the root's first "Level" element and of every
// sibling after it, in document order, with the height y is flipped against. Refuses a text too
// large or nested too deep for the XML parser (no calls). Logs a text that
// does not parse, no "Level" element, no root "height" (when the flip asks for it) and objects
// without "Tag", each once.
void forEachObject(const std::string& text, bool flipsAgainstRootHeight,
                   const std::function<void(const TiXmlElement& object, int flipHeight)>& readObject);

// Appends one record per object of `text` to `records`.
template <class Record>
void readText(const std::string& text, const LevelFormat<Record>& format, std::vector<Record>& records) {
    Record working = format.start;
    forEachObject(text, format.flipHeight == LevelFormat<Record>::FlipHeight::kRootHeight,
                  [&](const TiXmlElement& object, int flipHeight) {
                      for (const auto& attribute : format.attributes)
                          attribute.read(object, working, format.start);
                      Record& record = records.emplace_back(working);
                      record.*format.flippedY =
                          LevelXml::saturatedSubtract(flipHeight, working.*format.flippedY);
                  });
}

// Appends one record per object of level file `level` to `records`.
template <class Record>
void readFile(int level, const LevelFormat<Record>& format, std::vector<Record>& records) {
    std::string text;
    if (loadFile(level, format.logsFile, text))
        readText(text, format, records);
}

}  // namespace LevelReader
