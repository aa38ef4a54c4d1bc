// Floats in the saved files: both ways of writing them (the C++ library's, and the C library's
// the browser build uses) read back exactly and refuse the same malformed texts.
#include "host/services/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(FloatText, EitherWayReadsBackTheSameFloat) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            0.1f,
                            -2.5f,
                            1.0f / 3.0f,
                            123456789.0f,
                            1e-30f,
                            3e38f,
                            0.75f,
                            100.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max()};
    for (const float value : values) {
        // Each writer's text goes through both readers, four pairings in all, so neither writer
        // may rely on its own reader.
        for (const std::string& text : {host::floatToText(value), host::floatToTextWithC(value)}) {
            // 42 is not among the values, so a reader that reports success without storing
            // anything is caught.
            float back = 42.0f, backWithC = 42.0f;
            EXPECT_TRUE(host::textToFloat(text, back)) << text;
            EXPECT_TRUE(host::textToFloatWithC(text, backWithC)) << text;
            EXPECT_EQ(back, value) << text;
            EXPECT_EQ(backWithC, value) << text;
            // -0.0f == 0.0f holds, so the comparisons above would miss a lost minus sign.
            EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
        }
    }
    // The shortest text that reads back is wanted; nine digits would give 0.100000001.
    EXPECT_EQ(host::floatToTextWithC(0.1f), "0.1");
    EXPECT_EQ(host::floatToTextWithC(0.75f), "0.75");
}

TEST(FloatText, EitherWayRefusesWhatIsNotOneNumber) {
    // strtof alone would take " 1", "+1" and "0x1p3" and stop early in "1.5x", so such texts need
    // checks of their own. Too small (1e-99) is refused like too large (1e99).
    for (const char* text : {"", " 1", "1 ", "+1", "0x1p3", "1.5x", "abc", "1e99", "-1e99", "1e-99", "1,5"}) {
        float value = 7.0f, valueWithC = 7.0f;
        EXPECT_FALSE(host::textToFloat(text, value)) << '"' << text << '"';
        EXPECT_FALSE(host::textToFloatWithC(text, valueWithC)) << '"' << text << '"';
        EXPECT_EQ(valueWithC, 7.0f) << '"' << text << '"';
    }
}

}  // namespace
