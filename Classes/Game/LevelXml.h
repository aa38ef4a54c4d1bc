#pragma once
// The XML pieces under the level reader: the file path, the document load with its log lines,
// and attribute reads that never overflow (huge numbers saturate, text that is no number counts as
// absent).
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

// The attribute's text; null when the element does not have it.
const char* attribute(const TiXmlElement& element, const char* name);
// "IsPhysics" is a non-zero number.
bool isPhysicsObject(const TiXmlElement& object);
// "Tag" is exactly `tag`.
bool hasTag(const TiXmlElement& object, const char* tag);

// Each answers false (and leaves `value` alone) when the text is no number.
bool parseInt(const char* text, int& value);
bool parseDouble(const char* text, double& value);
// The same on an attribute; false also when it is absent.
bool readInt(const TiXmlElement& element, const char* name, int& value);

// double -> float without undefined behaviour: beyond the float range gives +-infinity.
float toFloat(double value);
// a - b, saturated to the int range.
int saturatedSubtract(int a, int b);

}  // namespace LevelXml
