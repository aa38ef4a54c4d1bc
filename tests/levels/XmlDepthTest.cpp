// The measure that keeps too deeply nested level files from TinyXML's recursive parser.
#include "Game/XmlDepth.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "levels/BuiltDepth.h"

namespace {

int parsedDepth(const std::string& text) {
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    return builtDepth(doc);
}

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct DepthCase {
    const char* name;
    std::string text;
    int depth;
};

TEST(XmlDepth, WellFormedMarkupIsMeasuredExactly) {
    const std::vector<DepthCase> cases = {
        {"empty", "", 0},
        {"text only", "no markup at all", 0},
        {"root without children", "<Map/>", 1},
        {"level file",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Map height=\"854\">\n  <Level>\n"
         "    <Object id=\"1\" x=\"40\" Tag=\"Ball\" />\n  </Level>\n  <More><O/></More>\n</Map>\n",
         3},
        {"siblings", "<a><b/><b/><b></b><b x='1'/></a>", 2},
        {"markup in a comment", "<a><!-- <b><c><d> --></a>", 1},
        {"markup in CDATA", "<a><![CDATA[<b><c>]]></a>", 1},
        {"markup in quoted values", "<a x=\"/>\"><b y='<c><d>' z=\"</a>\"/></a>", 2},
        {"unquoted values", "<a x=1 y=two><b/></a>", 2},
        {"doctype and processing instruction", "<!DOCTYPE a><?pi stuff?><a><b/></a>", 2},
        {"stray end tags before the root", "</a></a><a><b/></a>", 2},
        {"named references", "<a x=\"&quot;&amp;\">&lt;&gt;<b/></a>", 2},
        {"stops at the first NUL", std::string("<a><b>\0<c><d><e>", 16), 2},
        {"deep", repeat("<a>", 1000), 1000},
    };
    for (const DepthCase& c : cases) {
        EXPECT_EQ(xmlNestingDepth(c.text.c_str()), c.depth) << c.name;
        EXPECT_EQ(parsedDepth(c.text), c.depth) << c.name;
    }
}

// Texts that try to hide end tags from the scan or elements from it: the measure may read more
// than TinyXML builds, never less.
TEST(XmlDepth, NeverReadsLessThanTinyXmlBuilds) {
    const std::vector<DepthCase> cases = {
        // TinyXML decodes "&#x...x41;" up to the next ';', swallowing the quote and the end tag.
        {"hex reference over an end tag", repeat("<a x=\"&#x\"></a>x41;\">", 200), 200},
        {"decimal reference over an end tag", repeat("<a x=\"&#\"></a>#65;\">", 200), 200},
        {"reference in text over an end tag", "<r>" + repeat("<a>&#x</a>x41;", 200), 201},
        // Junk in a declaration is skipped up to a space or '>', quotes and all.
        {"quote in a declaration", "<?xml a\"><r>" + repeat("<a>", 100) + "\"", 101},
        {"declaration value over end tags",
         "<?xml version=\"x>" + repeat("</a>", 50) + "\"?>" + repeat("<a>", 50), 50},
        {"quote out of place", "<r>" + repeat("<a '>", 100), 101},
        {"slash without '>'", repeat("<a / >", 100), 100},
        {"broken attribute", repeat("<a x>", 100), 100},
        {"unterminated comment", "<r><!-- " + repeat("<a>", 100), 1},
        // The comment's end is looked for after its opening (found by fuzz_xmldepth).
        {"comment closed by its own dashes", "<r><!--></--><a>", 2},
        {"unterminated value", "<r x=\"" + repeat("<a>", 100), 1},
    };
    for (const DepthCase& c : cases) {
        int measured = xmlNestingDepth(c.text.c_str());
        EXPECT_GE(measured, parsedDepth(c.text)) << c.name;
        EXPECT_GE(measured, c.depth) << c.name;
    }
}

}  // namespace
