/*
 * Turns a level number into text and the text into one callback per object element. Text already
 * in memory can skip loadFile and enter at forEachObject, where the bounds are checked before the
 * parser sees anything. forEachObject returns no status: a caller notices a refused or empty level
 * only by the callbacks that did not come.
 */
#include "Game/LevelReader.h"

#include <tinyxml.h>

#include "Game/XmlDepth.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace LevelReader {

namespace {

constexpr int kScreenHeight = 854;
// Far beyond any level (a few kilobytes, three levels deep), well within what TinyXML's recursive
// parser can take on any stack.
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr int kMaxDepth = 64;

// False, with one log line, for a text too large or nested too deep to hand to TinyXML.
bool withinBounds(const std::string& text) {
    // Size comes first, so the depth scan never runs over more than the allowed 1048576 bytes.
    if (text.size() > kMaxFileBytes) {
        engine::log("Level file is %zu bytes long, more than %zu: the level has no objects", text.size(),
                    kMaxFileBytes);
        return false;
    }
    int depth = xmlNestingDepth(text.c_str());
    if (depth > kMaxDepth) {
        engine::log("Level file nests elements %d deep, more than %d: the level has no objects", depth,
                    kMaxDepth);
        return false;
    }
    return true;
}

}  // namespace

bool loadFile(int level, bool logsFile, std::string& text) {
    std::string path = engine::FileUtils::getInstance().fullPathForFilename(LevelXml::levelFileName(level));
    if (logsFile)
        engine::log("Xml Path: %s ", path.c_str());
    if (!LevelXml::readLevelFile(path, text))
        return false;
    if (logsFile)
        engine::log("Buffer %s", text.c_str());
    return true;
}

void forEachObject(const std::string& text, bool flipsAgainstRootHeight,
                   const std::function<void(const TiXmlElement& object, int flipHeight)>& readObject) {
    if (!withinBounds(text))
        return;
    // The elements belong to this local document, so `readObject` must not keep pointers to them
    // or to their attribute text.
    TiXmlDocument doc;
    // A parse error does not end the walk: whatever tree was built is still read, and only a
    // missing root stops it.
    LevelXml::parseLevelText(doc, text);
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        return;
    int flipHeight = kScreenHeight;
    // A failed read leaves flipHeight at 854. An object at y 300 thus ends at 554, or at 700 under
    // a root height of 1000.
    if (flipsAgainstRootHeight && !LevelXml::readInt(*root, "height", flipHeight)) {
        engine::log("Level file has no height: flipping y against 854");
    }
    const TiXmlElement* group = root->FirstChildElement("Level");
    if (!group) {
        engine::log("Level file has no Level element: no objects");
        return;
    }
    bool missingTag = false;
    // The sibling step names no element, so later groups count whatever they are called, while
    // those before the first "Level" are passed over.
    for (; group; group = group->NextSiblingElement()) {
        for (const TiXmlElement* object = group->FirstChildElement(); object;
             object = object->NextSiblingElement()) {
            if (!object->Attribute("Tag"))
                missingTag = true;
            readObject(*object, flipHeight);
        }
    }
    if (missingTag)
        engine::log("Level file has objects without Tag: they get object type 0");
}

}  // namespace LevelReader
