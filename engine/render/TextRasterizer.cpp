#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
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
// Japanese and Chinese lines never start with closing punctuation, small kana or the prolonged
// sound mark, and never end with an opening bracket.
bool isClosing(char32_t cp) {
    static const std::u32string kClosing =
        U")]},.:;!?%\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09\uFF3D\uFF5D\u300D\u300F\u3011"
        U"\u3015\u3009\u300B\u3017\u3019\u301F\u2019\u201D\u2026\u30FC\u30FB\u3005\u309D\u309E\u30FD\u30FE"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9"
        U"\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\uFF5E\u301C";
    return kClosing.find(cp) != std::u32string::npos;
}
bool isOpening(char32_t cp) {
    static const std::u32string kOpening =
        U"([{\uFF08\uFF3B\uFF5B\u300C\u300E\u3010\u3014\u3008\u300A\u3016\u3018\u301D\u2018\u201C";
    return kOpening.find(cp) != std::u32string::npos;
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
    // A word had to be cut where no rule allows a break (it is wider than the box).
    bool brokeAWord() const { return m_brokeWord; }

    // Keeps the first `count` lines (at least one) and ends the last kept one with an ellipsis
    // that fits the box width; a line that ended in a cut word is ended there too.
    void cutWithEllipsis(size_t count) {
        count = std::max<size_t>(1, std::min(count, m_lines.size()));
        for (size_t i = 0; i + 1 < count; ++i) {
            if (m_cutLines[i]) {
                count = i + 1;
                break;
            }
        }
        m_lines.resize(count);
        Line& last = m_lines.back();
        const Glyph ellipsis = glyphFor(U'\u2026');
        const int room = m_request.boxWidth > 0 ? m_request.boxWidth : width(last) + ellipsis.advance;
        while (!last.empty() && (width(last) + ellipsis.advance > room || isSpace(last.back().cp)))
            last.pop_back();
        last.push_back(ellipsis);
        m_brokeWord = false;
    }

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
    // The label's own font, then the Latin and the CJK fallbacks. Only the first that opens is
    // opened now; a fallback is opened when a character needs it (opening the CJK collection is
    // the slowest thing a label can do, and most texts never need it).
    void buildChain(const std::u32string& text) {
        m_size = std::max(1, m_request.pixelSize);
        int face = kCjkFaceSimplifiedChinese;
        for (char32_t cp : text) {
            if (isKana(cp)) {
                face = kCjkFaceJapanese;
                break;
            }
            if (isHangul(cp))
                face = kCjkFaceKorean;
        }
        m_candidates = {{m_request.fontPath, 0},
                        {firstExisting(kLatinFallbacks), 0},
                        {firstExisting(kCjkFallbacks), face}};
        openNextFont();
    }

    // Opens the next candidate that opens and adds it to the chain; null when none is left.
    TTF_Font* openNextFont() {
        while (m_nextCandidate < m_candidates.size()) {
            const FontChoice& choice = m_candidates[m_nextCandidate++];
            if (TTF_Font* font = openFont(choice.path, choice.face, m_size)) {
                m_chain.push_back(font);
                return font;
            }
        }
        return nullptr;
    }

    Glyph glyphFor(char32_t cp) {
        TTF_Font* font = nullptr;
        for (TTF_Font* candidate : m_chain) {
            if (TTF_GlyphIsProvided32(candidate, cp)) {
                font = candidate;
                break;
            }
        }
        while (!font) {
            TTF_Font* next = openNextFont();
            if (!next)
                break;
            if (TTF_GlyphIsProvided32(next, cp))
                font = next;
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

    // Between line[p - 1] and line[p]: after a space (Latin, Cyrillic and Korean words), or
    // between CJK characters, where the punctuation rules allow it.
    static bool canBreakAt(const Line& line, size_t p) {
        const char32_t before = line[p - 1].cp;
        const char32_t after = line[p].cp;
        if (isSpace(before))
            return true;
        if (!isCjk(before) && !isCjk(after))
            return false;
        return !isClosing(after) && !isOpening(before);
    }

    void emit(Line line, bool cutWord) {
        while (!line.empty() && isSpace(line.back().cp))
            line.pop_back();
        m_lines.push_back(std::move(line));
        m_cutLines.push_back(cutWord);
        m_brokeWord = m_brokeWord || cutWord;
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
            bool cutWord = true;
            for (size_t p = line.size() - 1; p > 0; --p) {
                if (canBreakAt(line, p)) {
                    cut = p;
                    cutWord = false;
                    break;
                }
            }
            Line rest(line.begin() + static_cast<long>(cut), line.end());
            line.resize(cut);
            emit(std::move(line), cutWord);
            size_t start = 0;
            while (start < rest.size() && isSpace(rest[start].cp))
                ++start;
            line.assign(rest.begin() + static_cast<long>(start), rest.end());
        }
        emit(std::move(line), false);
    }

    struct FontChoice {
        std::string path;
        int face;
    };

    const TextLayoutRequest& m_request;
    int m_size = 1;
    std::vector<FontChoice> m_candidates;
    size_t m_nextCandidate = 0;
    std::vector<TTF_Font*> m_chain;  // the candidates opened so far, in order
    std::vector<Line> m_lines;
    std::vector<bool> m_cutLines;  // per line: it ends in the middle of a word
    unsigned m_missing = 0;
    bool m_brokeWord = false;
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

namespace {

struct Measures {
    std::vector<LineMetrics> lines;
    int width = 0;
    int height = 0;
};

Measures measure(const Layout& layout) {
    Measures measures;
    for (const Line& line : layout.lines()) {
        measures.lines.push_back(metricsOf(line, layout.primary()));
        measures.width = std::max(measures.width, Layout::width(line));
        measures.height += measures.lines.back().height;
    }
    return measures;
}

bool fitsBox(const Layout& layout, const Measures& measures, const TextLayoutRequest& request) {
    if (layout.brokeAWord())
        return false;
    if (request.boxWidth > 0 && measures.width > request.boxWidth)
        return false;
    return request.boxHeight <= 0 || measures.height <= request.boxHeight;
}

// How many lines, from the top, the box height holds.
size_t linesThatFit(const Measures& measures, int boxHeight) {
    if (boxHeight <= 0)
        return measures.lines.size();
    size_t count = 0;
    int height = 0;
    for (const LineMetrics& line : measures.lines) {
        height += line.height;
        if (height > boxHeight)
            break;
        ++count;
    }
    return count;
}

// The next smaller size to try: a few percent less, at least one pixel.
int smallerSize(int size) {
    return std::min(size - 1, static_cast<int>(std::lround(size * 0.92)));
}

void logNoFont() {
    static bool logged = false;
    if (!logged)
        log("Text: no font can be opened, labels stay empty");
    logged = true;
}

Image draw(const Layout& layout, const Measures& measures, const TextLayoutRequest& request) {
    const std::vector<LineMetrics>& metrics = measures.lines;
    const int textWidth = measures.width;
    const int textHeight = measures.height;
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

}  // namespace

Image rasterizeText(const TextLayoutRequest& request) {
    Layout layout(request);
    if (!layout.usable()) {
        logNoFont();
        return Image();
    }
    return draw(layout, measure(layout), request);
}

FittedText rasterizeFittedText(const TextLayoutRequest& request) {
    FittedText result;
    TextLayoutRequest sized = request;
    sized.pixelSize = std::max(1, request.pixelSize);
    const bool canShrink = request.boxWidth > 0 && request.minPixelSize > 0;
    const int floor = std::max(1, std::min(sized.pixelSize, request.minPixelSize));
    for (;;) {
        Layout layout(sized);
        if (!layout.usable()) {
            logNoFont();
            return result;
        }
        Measures measures = measure(layout);
        const bool fits = fitsBox(layout, measures, sized);
        const int next = std::max(floor, smallerSize(sized.pixelSize));
        if (fits || !canShrink || sized.pixelSize <= floor) {
            result.pixelSize = sized.pixelSize;
            result.fits = fits;
            if (!fits && canShrink) {
                layout.cutWithEllipsis(linesThatFit(measures, sized.boxHeight));
                measures = measure(layout);
                result.cut = true;
            }
            result.image = draw(layout, measures, sized);
            return result;
        }
        sized.pixelSize = next;
    }
}

}  // namespace engine
