/*
 * Supplies the level readers with file names, parsing and number conversion. The number readers
 * return false and leave the caller's variable alone when the text holds no number, so a default
 * set beforehand survives. Values outside the target range are brought to its limit, or to
 * infinity for floats, instead of wrapping.
 */
#include "Game/LevelXml.h"

#include <tinyxml.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace LevelXml {

std::string levelFileName(int level) {
    char name[64];
    snprintf(name, sizeof(name), "Level_%d.xml", level);
    return std::string("Common/") + "Levels/" + name;
}

void parseLevelText(TiXmlDocument& doc, const std::string& text) {
    // Legacy (byte) encoding: TinyXML's UTF-8 mode trusts lead bytes and reads past the end of a
    // truncated sequence. Level files are ASCII; other bytes pass through unchanged.
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (doc.Error()) {
        engine::log("NOT AN ERROR: error parsing doc level load error");
    }
}

bool readLevelFile(const std::string& fullPath, std::string& text) {
    if (engine::FileUtils::getInstance().readFile(fullPath, text))
        return true;
    engine::log("Level file %s cannot be read: the level has no objects", fullPath.c_str());
    return false;
}

const char* attribute(const TiXmlElement& element, const char* name) {
    return element.Attribute(name);
}

// A missing, unreadable or zero value all mean no; any other number, even a negative one, means
// yes.
bool isPhysicsObject(const TiXmlElement& object) {
    int isPhysics = 0;
    return readInt(object, "IsPhysics", isPhysics) && isPhysics != 0;
}

bool hasTag(const TiXmlElement& object, const char* tag) {
    const char* text = object.Attribute("Tag");
    return text && strcmp(text, tag) == 0;
}

// Leading white space is skipped and trailing text ignored: "12px" gives 12 and "3.7" gives 3,
// while "px" and an empty text give false.
bool parseInt(const char* text, int& value) {
    char* end = nullptr;
    long long parsed = strtoll(text, &end, 10);
    if (end == text)
        return false;
    // strtoll has already saturated to its own range, so digits of any length end at the int
    // limit: "3000000000" becomes 2147483647.
    if (parsed > INT_MAX)
        parsed = INT_MAX;
    if (parsed < INT_MIN)
        parsed = INT_MIN;
    value = static_cast<int>(parsed);
    return true;
}

bool parseDouble(const char* text, double& value) {
    char* end = nullptr;
    // strtod also takes exponents, "inf" and "nan", so the result need not be finite.
    double parsed = strtod(text, &end);
    if (end == text)
        return false;
    value = parsed;
    return true;
}

bool readInt(const TiXmlElement& element, const char* name, int& value) {
    const char* text = element.Attribute(name);
    return text && parseInt(text, value);
}

float toFloat(double value) {
    if (std::isnan(value))
        return NAN;
    // Tested before the cast, because converting a double beyond the float range is undefined;
    // 1e39 becomes infinity.
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return static_cast<float>(value);
}

int saturatedSubtract(int a, int b) {
    // Widened before subtracting, since the int subtraction could overflow: 854 minus INT_MIN is
    // 2147484502, which is then cut to 2147483647.
    long long result = static_cast<long long>(a) - b;
    if (result > INT_MAX)
        return INT_MAX;
    if (result < INT_MIN)
        return INT_MIN;
    return static_cast<int>(result);
}

}  // namespace LevelXml
