#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <sys/stat.h>
#include <algorithm>
#include <map>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {

namespace {

// Debian's places for the fallback fonts (fonts-dejavu-core, fonts-noto-cjk).
const char* const kLatinFallbacks[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
const char* const kCjkFallbacks[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
};
// Face numbers inside NotoSansCJK-Regular.ttc.
constexpr int kCjkFaceJapanese = 0;
constexpr int kCjkFaceKorean = 1;
constexpr int kCjkFaceSimplifiedChinese = 2;

bool fileExists(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

template <size_t N>
std::string firstExisting(const char* const (&paths)[N]) {
    for (const char* path : paths) {
        if (fileExists(path))
            return path;
    }
    return "";
}

bool startTTF() {
    if (TTF_WasInit())
        return true;
    if (TTF_Init() != 0) {
        static bool logged = false;
        if (!logged)
            log("Text: SDL_ttf does not start: %s", TTF_GetError());
        logged = true;
        return false;
    }
    return true;
}

// Open fonts stay open for the whole run: labels ask for the same few again and again.
TTF_Font* openFont(const std::string& path, int face, int size) {
    if (path.empty() || !startTTF())
        return nullptr;
    // Never destroyed: fonts must outlive every label, including those freed at exit.
    static auto* fonts = new std::map<std::tuple<std::string, int, int>, TTF_Font*>();
    const auto key = std::make_tuple(path, face, size);
    auto found = fonts->find(key);
    if (found != fonts->end())
        return found->second;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, face);
    (*fonts)[key] = font;
    return font;
}

bool isKana(char32_t cp) {
    return cp >= 0x3040 && cp <= 0x30FF;
}
bool isHangul(char32_t cp) {
    return (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF);
}
// Characters a line may break before or after without a space (Korean breaks at spaces, like Latin).
bool isCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}
bool isSpace(char32_t cp) {
    return cp == ' ' || cp == 0x3000;
}

struct Glyph {
    char32_t cp;
    TTF_Font* font;
    int advance;
};
using Line = std::vector<Glyph>;

class Layout {
  public:
    explicit Layout(const TextLayoutRequest& request) : m_request(request) {
        const std::u32string text = decodeUtf8(request.text);
        buildChain(text);
        if (m_chain.empty())
            return;
        std::u32string paragraph;
        for (char32_t cp : text) {
            if (cp == '\n') {
                addParagraph(paragraph);
                paragraph.clear();
            } else if (cp != '\r') {
                paragraph.push_back(cp == '\t' ? U' ' : cp);
            }
        }
        addParagraph(paragraph);
    }

    bool usable() const { return !m_chain.empty(); }
    const std::vector<Line>& lines() const { return m_lines; }
    TTF_Font* primary() const { return m_chain.front(); }
    unsigned missingGlyphs() const { return m_missing; }

    static int width(const Line& line) {
        size_t end = line.size();
        while (end > 0 && isSpace(line[end - 1].cp))
            --end;  // trailing spaces take no room
        int sum = 0;
        for (size_t i = 0; i < end; ++i)
            sum += line[i].advance;
        return sum;
    }

  private:
    void buildChain(const std::u32string& text) {
        const int size = std::max(1, m_request.pixelSize);
        if (TTF_Font* own = openFont(m_request.fontPath, 0, size))
            m_chain.push_back(own);
        if (TTF_Font* latin = openFont(firstExisting(kLatinFallbacks), 0, size))
            m_chain.push_back(latin);
        int face = kCjkFaceSimplifiedChinese;
        for (char32_t cp : text) {
            if (isKana(cp)) {
                face = kCjkFaceJapanese;
                break;
            }
            if (isHangul(cp))
                face = kCjkFaceKorean;
        }
        if (TTF_Font* cjk = openFont(firstExisting(kCjkFallbacks), face, size))
            m_chain.push_back(cjk);
    }

    Glyph glyphFor(char32_t cp) {
        TTF_Font* font = nullptr;
        for (TTF_Font* candidate : m_chain) {
            if (TTF_GlyphIsProvided32(candidate, cp)) {
                font = candidate;
                break;
            }
        }
        if (!font) {
            font = m_chain.front();
            if (!isSpace(cp))
                ++m_missing;
        }
        int minX, maxX, minY, maxY, advance = 0;
        if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0)
            advance = 0;
        return {cp, font, advance};
    }

    static bool canBreakAt(const Line& line, size_t p) {
        return isSpace(line[p - 1].cp) || isCjk(line[p - 1].cp) || isCjk(line[p].cp);
    }

    void emit(Line line) {
        while (!line.empty() && isSpace(line.back().cp))
            line.pop_back();
        m_lines.push_back(std::move(line));
    }

    void addParagraph(const std::u32string& paragraph) {
        Line line;
        for (char32_t cp : paragraph) {
            line.push_back(glyphFor(cp));
            if (m_request.boxWidth <= 0 || isSpace(cp) || line.size() < 2 ||
                width(line) <= m_request.boxWidth) {
                continue;
            }
            size_t cut =
                line.size() - 1;  // no opportunity: the character that overflows starts the next line
            for (size_t p = line.size() - 1; p > 0; --p) {
                if (canBreakAt(line, p)) {
                    cut = p;
                    break;
                }
            }
            Line rest(line.begin() + static_cast<long>(cut), line.end());
            line.resize(cut);
            emit(std::move(line));
            size_t start = 0;
            while (start < rest.size() && isSpace(rest[start].cp))
                ++start;
            line.assign(rest.begin() + static_cast<long>(start), rest.end());
        }
        emit(std::move(line));
    }

    const TextLayoutRequest& m_request;
    std::vector<TTF_Font*> m_chain;
    std::vector<Line> m_lines;
    unsigned m_missing = 0;
};

struct LineMetrics {
    int ascent;
    int height;
};

LineMetrics metricsOf(const Line& line, TTF_Font* primary) {
    int ascent = TTF_FontAscent(primary);
    int descent = -TTF_FontDescent(primary);
    for (const Glyph& glyph : line) {
        ascent = std::max(ascent, TTF_FontAscent(glyph.font));
        descent = std::max(descent, -TTF_FontDescent(glyph.font));
    }
    return {ascent, std::max(TTF_FontLineSkip(primary), ascent + descent)};
}

// Copies a run's coverage into the image (glyphs are white; overlapping edges keep the stronger one).
void blitRun(Image& image, TTF_Font* font, const std::string& utf8, int x, int y) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return;
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            const uint8_t alpha = src[col * 4 + 3];
            if (alpha == 0)
                continue;
            const Color4B current = image.getPixel(x + col, y + row);
            if (alpha > current.a)
                image.setPixel(x + col, y + row, Color4B(255, 255, 255, alpha));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

bool canOpenFont(const std::string& fontPath) {
    return openFont(fontPath, 0, 12) != nullptr;
}

std::vector<std::string> fallbackFontPaths() {
    std::vector<std::string> paths;
    for (const std::string& path : {firstExisting(kLatinFallbacks), firstExisting(kCjkFallbacks)}) {
        if (!path.empty())
            paths.push_back(path);
    }
    return paths;
}

unsigned countMissingGlyphs(const TextLayoutRequest& request) {
    return Layout(request).missingGlyphs();
}

std::vector<std::string> layoutLines(const TextLayoutRequest& request) {
    Layout layout(request);
    std::vector<std::string> lines;
    for (const Line& line : layout.lines()) {
        std::string text;
        for (const Glyph& glyph : line)
            appendUtf8(text, glyph.cp);
        lines.push_back(text);
    }
    return lines;
}

Image rasterizeText(const TextLayoutRequest& request) {
    Layout layout(request);
    if (!layout.usable()) {
        static bool logged = false;
        if (!logged)
            log("Text: no font can be opened, labels stay empty");
        logged = true;
        return Image();
    }
    std::vector<LineMetrics> metrics;
    int textWidth = 0;
    int textHeight = 0;
    for (const Line& line : layout.lines()) {
        metrics.push_back(metricsOf(line, layout.primary()));
        textWidth = std::max(textWidth, Layout::width(line));
        textHeight += metrics.back().height;
    }
    const int imageWidth = request.boxWidth > 0 ? request.boxWidth : textWidth;
    const int imageHeight = request.boxHeight > 0 ? request.boxHeight : textHeight;
    if (imageWidth <= 0 || imageHeight <= 0)
        return Image();

    Image image(imageWidth, imageHeight, Color4B(255, 255, 255, 0));
    int y = 0;
    if (request.vAlignment == VerticalTextAlignment::Center)
        y = (imageHeight - textHeight) / 2;
    if (request.vAlignment == VerticalTextAlignment::Bottom)
        y = imageHeight - textHeight;
    for (size_t i = 0; i < layout.lines().size(); ++i) {
        const Line& line = layout.lines()[i];
        const int lineWidth = Layout::width(line);
        int x = 0;
        if (request.hAlignment == TextAlignment::Center)
            x = (imageWidth - lineWidth) / 2;
        if (request.hAlignment == TextAlignment::Right)
            x = imageWidth - lineWidth;
        // One SDL_ttf call per run of characters sharing a font.
        size_t start = 0;
        while (start < line.size()) {
            size_t end = start;
            std::string run;
            int runAdvance = 0;
            while (end < line.size() && line[end].font == line[start].font) {
                appendUtf8(run, line[end].cp);
                runAdvance += line[end].advance;
                ++end;
            }
            TTF_Font* font = line[start].font;
            blitRun(image, font, run, x, y + metrics[i].ascent - TTF_FontAscent(font));
            x += runAdvance;
            start = end;
        }
        y += metrics[i].height;
    }
    return image;
}

}  // namespace engine
