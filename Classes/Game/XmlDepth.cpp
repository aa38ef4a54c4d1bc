#include "Game/XmlDepth.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// TinyXML's character classes: bytes from 127 up count as letters.
bool isSpace(char c) {
    return isspace(static_cast<unsigned char>(c)) != 0;
}
bool isNameStart(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 127 || isalpha(byte) || c == '_';
}
bool isNameChar(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 127 || isalnum(byte) || c == '_' || c == '-' || c == '.' || c == ':';
}
bool startsWith(const char* p, const char* prefix) {
    return strncmp(p, prefix, strlen(prefix)) == 0;
}
bool startsWithAnyCase(const char* p, const char* prefix) {
    return strncasecmp(p, prefix, strlen(prefix)) == 0;
}
// A numeric character reference: TinyXML may decode it across quotes and tags.
bool isNumericReference(const char* p) {
    return p[0] == '&' && p[1] == '#';
}

class DepthScan {
  public:
    explicit DepthScan(const char* text) : m_p(text) {}

    int run() {
        while (*m_p) {
            const char* construct = m_p;
            if (!step()) {
                countEveryElementStartFrom(construct);
                break;
            }
        }
        return m_deepest;
    }

  private:
    // Reads one piece of text or markup; false where it cannot be sure TinyXML reads it alike.
    bool step() {
        if (*m_p != '<') {
            if (isNumericReference(m_p))
                return false;
            ++m_p;
            return true;
        }
        if (m_p[1] == '/') {  // an end tag; TinyXML reads a stray one at the top as unknown markup
            m_depth = std::max(0, m_depth - 1);
            skipPast(">");
            return true;
        }
        if (startsWithAnyCase(m_p, "<?xml"))
            return declaration();
        if (startsWith(m_p, "<!--")) {  // the end is looked for after the opening: "<!-->" is open
            m_p += 4;
            skipPast("-->");
            return true;
        }
        if (startsWith(m_p, "<![CDATA[")) {
            m_p += 9;
            skipPast("]]>");
            return true;
        }
        if (m_p[1] == '!' || !isNameStart(m_p[1])) {  // unknown markup, up to the next '>'
            skipPast(">");
            return true;
        }
        return element();
    }

    // "<name attributes>" opens an element, "<name attributes/>" is one without children; either
    // is an element at the level below the open ones, also when the text breaks off inside it.
    bool element() {
        ++m_p;
        skipName();
        m_deepest = std::max(m_deepest, m_depth + 1);
        for (;;) {
            skipSpace();
            if (!*m_p)
                return true;
            if (*m_p == '/') {
                if (m_p[1] != '>')
                    return false;
                m_p += 2;
                return true;
            }
            if (*m_p == '>') {
                ++m_p;
                ++m_depth;
                return true;
            }
            if (!attribute())
                return false;
        }
    }

    // name = "value", name = 'value' or name = value
    bool attribute() {
        if (!isNameStart(*m_p))
            return false;
        skipName();
        skipSpace();
        if (*m_p != '=')
            return false;
        ++m_p;
        skipSpace();
        if (*m_p == '"' || *m_p == '\'') {
            char quote = *m_p++;
            for (; *m_p && *m_p != quote; ++m_p) {
                if (isNumericReference(m_p))
                    return false;
            }
            if (*m_p)
                ++m_p;
            return true;
        }
        for (; *m_p && !isSpace(*m_p) && *m_p != '/' && *m_p != '>'; ++m_p) {
            if (*m_p == '"' || *m_p == '\'')
                return false;
        }
        return true;
    }

    // "<?xml" then version, encoding and standalone as attributes, anything else skipped up to a
    // space or '>', until a '>'.
    bool declaration() {
        m_p += 5;
        while (*m_p) {
            if (*m_p == '>') {
                ++m_p;
                return true;
            }
            skipSpace();
            if (startsWithAnyCase(m_p, "version") || startsWithAnyCase(m_p, "encoding") ||
                startsWithAnyCase(m_p, "standalone")) {
                if (!attribute())
                    return false;
            } else {
                while (*m_p && *m_p != '>' && !isSpace(*m_p))
                    ++m_p;
            }
        }
        return true;
    }

    void countEveryElementStartFrom(const char* p) {
        for (; *p; ++p) {
            if (*p == '<' && isNameStart(p[1]))
                m_deepest = std::max(m_deepest, ++m_depth);
        }
    }

    void skipPast(const char* end) {
        const char* found = strstr(m_p, end);
        m_p = found ? found + strlen(end) : m_p + strlen(m_p);
    }
    void skipName() {
        while (isNameChar(*m_p))
            ++m_p;
    }
    void skipSpace() {
        while (isSpace(*m_p))
            ++m_p;
    }

    const char* m_p;
    int m_depth = 0;
    int m_deepest = 0;
};

}  // namespace

int xmlNestingDepth(const char* text) {
    return DepthScan(text).run();
}
