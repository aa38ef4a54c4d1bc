// Any bytes: the depth measure that guards the level reader's XML parser never reads less than
// the depth TinyXML builds.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/XmlDepth.h"
#include "tests/levels/BuiltDepth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    int measured = xmlNestingDepth(text.c_str());
    if (measured > 1000)
        return 0;  // the reader refuses it; TinyXML is not asked
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (builtDepth(doc) > measured)
        abort();
    return 0;
}
