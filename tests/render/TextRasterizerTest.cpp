/*
 * Checks how text is laid out and drawn: which characters the font chain covers, where lines
 * break, and how a box sizes, aligns, shrinks or cuts the text. The tests build a
 * TextLayoutRequest through a small helper, adjust its fields and hand it to the layout,
 * glyph-counting or rasterizing functions. Line breaking is judged on the returned strings, and
 * placement on the alpha of the drawn pixels. Results depend on the fonts installed on the
 * machine, and one test also reads the language tables under QUIBS_ASSETS.
 */
#include "engine/render/TextRasterizer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Utf8.h"
#include "engine/platform/PlistReader.h"

using namespace engine;

namespace {

// A boxWidth of 0 leaves the width open, so only newlines in the text break a line.
TextLayoutRequest request(const std::string& text, int size = 24, int boxWidth = 0) {
    TextLayoutRequest r;
    r.text = text;
    r.pixelSize = size;
    r.boxWidth = boxWidth;
    return r;
}

// Columns [x0, x1) of the image that hold any glyph pixel.
std::pair<int, int> inkColumns(const Image& image) {
    // The start values sit at the wrong ends on purpose: an image without ink returns {width, 0},
    // where first is not below second.
    int first = image.getWidth(), last = -1;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            // The threshold skips the faint edge pixels of antialiased glyphs, which would widen
            // the range.
            if (image.getPixel(x, y).a > 64) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    // One is added to make the end exclusive: ink in columns 3 to 7 gives {3, 8}.
    return {first, last + 1};
}

}  // namespace

TEST(TextRasterizer, TheFallbackChainCoversEveryLanguageOfTheGame) {
    // The samples below need both fallback fonts, so a machine without them stops here with the
    // package names instead of failing sample by sample.
    ASSERT_EQ(fallbackFontPaths().size(), 2u) << "fonts-dejavu-core and fonts-noto-cjk must be installed";
    const char* samples[] = {
        "Play again!",         // English
        "Ça coûte 5 pièces",   // French
        "Начать игру",         // Russian
        "もう一度プレイ",      // Japanese
        "다시 플레이",         // Korean
        "再玩一次",            // simplified Chinese
        "再玩一次，選擇關卡",  // traditional Chinese
    };
    for (const char* text : samples) {
        EXPECT_EQ(countMissingGlyphs(request(text)), 0u) << text;
        EXPECT_FALSE(rasterizeText(request(text)).empty()) << text;
    }
    // The four bytes are one UTF-8 character, so the count is 1 and not 4.
    EXPECT_EQ(countMissingGlyphs(request("\xF4\x8F\xBF\xBD")), 1u);  // U+10FFFD: no font has it
}

TEST(TextRasterizer, LineBreaksAreKeptAndBoxesWrapAtSpacesOrBetweenCjkCharacters) {
    // Two newlines in a row give an empty line between them; they are not merged into one break.
    EXPECT_EQ(layoutLines(request("one\ntwo\n\nfour")), (std::vector<std::string>{"one", "two", "", "four"}));
    EXPECT_EQ(layoutLines(request("one two three", 24)), (std::vector<std::string>{"one two three"}));

    const auto wrapped = layoutLines(request("one two three four", 24, 100));
    ASSERT_GT(wrapped.size(), 1u);
    for (const auto& line : wrapped) {
        // The space at which a line is broken belongs to neither the line before it nor the one
        // after.
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }

    // Twelve characters: at roughly 24 pixels each, four fit in 100 pixels, which makes about
    // three lines.
    const auto cjk = layoutLines(request("再玩一次再玩一次再玩一次", 24, 100));
    EXPECT_GT(cjk.size(), 2u);  // no spaces, yet it wraps

    // A word longer than the box is cut rather than overflowing forever.
    EXPECT_GT(layoutLines(request("abcdefghijklmnopqrstuvwxyz", 24, 60)).size(), 2u);
}

TEST(TextRasterizer, BoxSetsTheImageSizeAndAlignmentMovesTheInk) {
    TextLayoutRequest r = request("Hi", 24, 200);
    r.boxHeight = 50;
    r.hAlignment = TextAlignment::Left;
    const Image left = rasterizeText(r);
    r.hAlignment = TextAlignment::Center;
    const Image centre = rasterizeText(r);
    r.hAlignment = TextAlignment::Right;
    const Image right = rasterizeText(r);
    ASSERT_EQ(left.getWidth(), 200);
    ASSERT_EQ(left.getHeight(), 50);
    EXPECT_LT(inkColumns(left).first, 10);
    // The middle of the ink is compared, not its edges: columns {88, 112} would give 100. Dividing
    // by 2.0 keeps the half pixel of an odd sum.
    EXPECT_NEAR((inkColumns(centre).first + inkColumns(centre).second) / 2.0, 100.0, 6.0);
    // second is one past the last inked column, so this asks for ink in column 190 or further
    // right.
    EXPECT_GT(inkColumns(right).second, 190);
}

TEST(TextRasterizer, UnreadableFontFallsBackToTheChain) {
    TextLayoutRequest r = request("Fallback");
    r.fontPath = "/nonexistent/GoodDog Cool.ttf";
    EXPECT_FALSE(rasterizeText(r).empty());
    // Shows that the path really cannot be opened, so the image above was drawn with another font.
    EXPECT_FALSE(canOpenFont(r.fontPath));
}

TEST(TextRasterizer, EmptyTextInAnUnsizedBoxIsEmpty) {
    EXPECT_TRUE(rasterizeText(request("")).empty());
    TextLayoutRequest boxed = request("");
    // With both sides set, the box alone decides the image size, even when there is nothing to
    // draw.
    boxed.boxWidth = 40;
    boxed.boxHeight = 20;
    EXPECT_EQ(rasterizeText(boxed).getWidth(), 40);
}

TEST(TextRasterizer, EveryShippedTextHasAGlyphForEachCharacter) {
    const char* assets = std::getenv("QUIBS_ASSETS");
    ASSERT_NE(assets, nullptr);
    const std::string root = std::string(assets) + "/";
    const std::string font = root + "fonts/GoodDog Cool.ttf";
    size_t texts = 0;
    for (const char* language : {"EN", "SP", "DE", "PT", "BR", "FR", "IT", "RU", "JP", "KR", "SCH", "TCH"}) {
        const Value table = readPlistFile(root + "Common/LANG/" + language + ".xml");
        ASSERT_GT(table.size(), 0u) << language;
        for (const auto& [key, text] : table.asDictionary()) {
            TextLayoutRequest r = request(text.asString());
            r.fontPath = font;
            EXPECT_EQ(countMissingGlyphs(r), 0u) << language << " " << key << ": " << text.asString();
            ++texts;
        }
    }
    // Guards the loop itself: a few nearly empty tables would pass the glyph checks while testing
    // almost nothing.
    EXPECT_GT(texts, 100u);
}

TEST(TextRasterizer, JapaneseAndChineseNeverStartALineWithClosingPunctuationOrEndOneWithAnOpeningBracket) {
    const char* texts[] = {
        "線を引くには：画面をスワイプしてください。星を集めよう、そして「ゼーブ」へ！",
        "滑动屏幕：画一条绳子。收集星星，然后把眼球送到「泽维」那里！",
        "點擊平台：移除它。（小心）收集所有星星，然後出發！",
    };
    const std::u32string closing = U"、。，：；！？）」』ー";
    const std::u32string opening = U"（「『";
    for (const char* text : texts) {
        // Different widths move the breaks through the text, so different punctuation marks come
        // to lie at a line's edge.
        for (int width : {90, 120, 150, 200, 250}) {
            const auto lines = layoutLines(request(text, 30, width));
            // With a single line there would be no break to check.
            ASSERT_GT(lines.size(), 1u) << text << " at " << width;
            for (size_t i = 0; i < lines.size(); ++i) {
                // Decoded first because front() and back() of a UTF-8 string give single bytes,
                // while these marks take three bytes each.
                const std::u32string line = decodeUtf8(lines[i]);
                ASSERT_FALSE(line.empty());
                // The first line starts where the text starts, not at a break, so the rule does
                // not apply to it; the same goes for the end of the last line below.
                if (i > 0) {
                    EXPECT_EQ(closing.find(line.front()), std::u32string::npos)
                        << lines[i] << " at " << width;
                }
                if (i + 1 < lines.size()) {
                    EXPECT_EQ(opening.find(line.back()), std::u32string::npos) << lines[i] << " at " << width;
                }
            }
        }
    }
}

TEST(TextRasterizer, KoreanBreaksOnlyBetweenWords) {
    const std::string text = "게임을 종료하시겠습니까?";
    // The box is measured from the longer word, with 10 pixels to spare. That word fits whole, but
    // both words together do not, so a break inside a word would show up as a fuller first line.
    const int longest = rasterizeText(request("종료하시겠습니까?", 40)).getWidth();
    const auto lines = layoutLines(request(text, 40, longest + 10));
    EXPECT_EQ(lines, (std::vector<std::string>{"게임을", "종료하시겠습니까?"}));
}

TEST(TextRasterizer, FittingShrinksTheSizeUntilNoWordIsCutAndTheBoxHoldsTheLines) {
    // 40 is the size to start from, and minPixelSize below is the floor for shrinking.
    TextLayoutRequest r = request("게임을 종료하시겠습니까?", 40, 200);
    r.minPixelSize = 20;
    const FittedText narrow = rasterizeFittedText(r);
    EXPECT_TRUE(narrow.fits);
    EXPECT_FALSE(narrow.cut);
    EXPECT_LT(narrow.pixelSize, 40);
    EXPECT_GE(narrow.pixelSize, 20);
    EXPECT_EQ(narrow.image.getWidth(), 200);
    // Lays the text out again at the size that was chosen, to see that the lines are whole words.
    r.pixelSize = narrow.pixelSize;
    for (const std::string& line : layoutLines(r))
        EXPECT_TRUE(line == "게임을" || line == "종료하시겠습니까?") << line;

    // Too many lines for the box's height: smaller, until they all fit.
    TextLayoutRequest tall = request("one two three four five six", 40, 240);
    tall.boxHeight = 100;
    tall.minPixelSize = 10;
    const FittedText fitted = rasterizeFittedText(tall);
    EXPECT_TRUE(fitted.fits);
    EXPECT_LT(fitted.pixelSize, 40);
    EXPECT_EQ(fitted.image.getHeight(), 100);

    // Text that fits already keeps its size; without a floor nothing shrinks.
    TextLayoutRequest roomy = request("Play", 40, 300);
    roomy.minPixelSize = 20;
    EXPECT_EQ(rasterizeFittedText(roomy).pixelSize, 40);
    // "Play" is wider than 20 pixels at size 40, but a floor of 0 turns shrinking off: the size
    // stays and fits turns false.
    roomy.boxWidth = 20;
    roomy.minPixelSize = 0;
    EXPECT_EQ(rasterizeFittedText(roomy).pixelSize, 40);
    EXPECT_FALSE(rasterizeFittedText(roomy).fits);
}

TEST(TextRasterizer, TextThatDoesNotFitAtTheFloorIsCutWithAnEllipsis) {
    // The first word alone is wider than 120 pixels even at the floor of 30, so no permitted size
    // can hold the text.
    TextLayoutRequest r = request("Supercalifragilisticexpialidocious words keep going and going", 40, 120);
    r.boxHeight = 60;
    r.minPixelSize = 30;
    const FittedText fitted = rasterizeFittedText(r);
    EXPECT_FALSE(fitted.fits);
    EXPECT_TRUE(fitted.cut);
    EXPECT_EQ(fitted.pixelSize, 30);
    EXPECT_EQ(fitted.image.getWidth(), 120);
    EXPECT_EQ(fitted.image.getHeight(), 60);
    EXPECT_LE(inkColumns(fitted.image).second, 120);
}
