// Any bytes: the depth measure that guards the level reader's XML parser never reads less than
// the depth TinyXML builds.
#include <tinyxml.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Game/XmlDepth.h"

namespace {

int parsedDepth(const TiXmlDocument& doc) {
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> open = {{&doc, 0}};
    while (!open.empty()) {
        auto [node, level] = open.back();
        open.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            if (child->ToElement()) {
                deepest = std::max(deepest, level + 1);
                open.emplace_back(child, level + 1);
            }
        }
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    int measured = xmlNestingDepth(text.c_str());
    if (measured > 1000)
        return 0;  // the reader refuses it; TinyXML is not asked
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (parsedDepth(doc) > measured)
        abort();
    return 0;
}
