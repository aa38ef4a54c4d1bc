#pragma once
// Shared pieces of the two level readers: the file path, the document load with its log lines,
// and attribute reads that never overflow (huge numbers saturate, text that is no number counts as
// absent).
#include <functional>
#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace LevelXml {

// "Common/Levels/Level_<n>.xml"
std::string levelFileName(int level);

// Parses `text` into `doc`; a failed parse logs the level reader's line and leaves what was parsed.
void parseLevelText(TiXmlDocument& doc, const std::string& text);

// Reads the file of the level into `text`; false (with a log line) when it cannot be read.
bool readLevelFile(const std::string& fullPath, std::string& text);

// Calls `readObject` for every child element of the root's first "Level" element and of every
// sibling after it, in document order. Without a "Level" element: one log line, no calls.
// Objects without "Tag" are logged once at the end.
void forEachObject(const TiXmlElement& root, const std::function<void(const TiXmlElement&)>& readObject);

// Each answers false (and leaves `value` alone) when the attribute is absent or no number.
bool readInt(const TiXmlElement& element, const char* name, int& value);
bool readDouble(const TiXmlElement& element, const char* name, double& value);
// Absent: false, `value` unchanged.
bool readText(const TiXmlElement& element, const char* name, std::string& value);

// double -> float without undefined behaviour: beyond the float range gives +-infinity.
float toFloat(double value);
// a - b, saturated to the int range.
int saturatedSubtract(int a, int b);

// "Static" 0, "Horizontal" 1, "Vertical" 2, "Diagonal" 3, "Zigzag" 4; anything else 0 (no motion).
int pathTypeFromName(const std::string& name);

}  // namespace LevelXml
