/*
 * Checks UTF-8 decoding, malformed input included, and encoding of code points that take one to
 * four bytes.
 */
#include <gtest/gtest.h>

#include "engine/base/Utf8.h"

namespace {

TEST(Utf8, DecodesEveryLengthAndReplacesMalformedSequences) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    // A malformed sequence gives one replacement character, not one per byte: C0 AF is two bytes
    // but yields a single U+FFFD. The FF literal is split because a following "a" would be read as
    // part of the hex escape.
    const Case cases[] = {
        {"Az", U"Az"},
        {"\xD0\xBC\xD0\xB8\xD1\x80", U"мир"},
        {"\xE3\x81\x82", U"あ"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\xAF", U"\uFFFD"},      // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},  // a lone surrogate
        {"\xE3\x81", U"\uFFFD"},      // cut short at the end
        {"\xE3\x41", U"\uFFFDA"},     // cut short by an ASCII byte, which survives
        {"\xFF"
         "a",
         U"\uFFFDa"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::decodeUtf8(c.text), c.expected) << c.text;
    }
}

TEST(Utf8, EncodingRoundTrips) {
    const std::u32string text = U"aé€\U0001F600";
    std::string encoded;
    for (char32_t cp : text)
        engine::appendUtf8(encoded, cp);
    EXPECT_EQ(encoded, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(engine::decodeUtf8(encoded), text);
}

}  // namespace
