#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// A real from a file outside the integers converts clamped, NaN to 0: never a cast that is
// undefined (which on x86 turned 1e300 into the most negative integer).
TEST(Value, RealsConvertToIntegersClamped) {
    struct Case {
        double real;
        int asInt;
        int64_t asInt64;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {3.7, 3, 3},
        {-3.7, -3, -3},
        {1e300, INT32_MAX, INT64_MAX},
        {-1e300, INT32_MIN, INT64_MIN},
        {inf, INT32_MAX, INT64_MAX},
        {-inf, INT32_MIN, INT64_MIN},
        {std::nan(""), 0, 0},
        {3e9, INT32_MAX, 3000000000},
    };
    for (const Case& c : cases) {
        const engine::Value v(c.real);
        EXPECT_EQ(v.asInt(), c.asInt) << c.real;
        EXPECT_EQ(v.asInt64(), c.asInt64) << c.real;
    }
}

}  // namespace
