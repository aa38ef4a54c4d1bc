#pragma once
// The level of the deepest element TinyXML built into a document: what XmlDepth must never read
// less than. TinyXML links every element it starts, also when the text breaks off inside one.
#include <tinyxml.h>

#include <algorithm>
#include <utility>
#include <vector>

inline int builtDepth(const TiXmlDocument& doc) {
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
