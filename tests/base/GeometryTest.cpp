/*
 * Checks that rectangle tests count their edges, that an affine transform can be undone, and that
 * a Value gives neutral answers for absent keys and unsuitable types.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

using engine::Point;
using engine::Rect;

TEST(Geometry, RectContainsAndIntersectsCountEdges) {
    Rect r(10, 10, 20, 20);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({30, 30}));
    // The rectangle spans 10 to 30 on both axes, so 30 is still inside and 30.01 is out.
    EXPECT_FALSE(r.containsPoint({30.01f, 20}));
    EXPECT_TRUE(r.intersectsRect(Rect(30, 30, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(31, 10, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(0, 0, 100, 100)));
}

TEST(Geometry, TransformInverseRoundTrips) {
    auto t = engine::AffineTransform::identity().translated(5, 7).rotated(0.5f).scaled(2, 3);
    Point p(3, -4);
    Point back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
}

TEST(Value, MissingKeysAndWrongTypesAnswerNeutralValues) {
    engine::Value::Dictionary d;
    d["n"] = engine::Value(42);
    d["s"] = engine::Value("3.5");
    engine::Value v(d);
    EXPECT_EQ(v["n"].asInt(), 42);
    EXPECT_FLOAT_EQ(v["s"].asFloat(), 3.5f);
    EXPECT_TRUE(v["missing"].isNull());
    // Indexing a null Value gives another null, so lookups can be chained without a check at each
    // level.
    EXPECT_EQ(v["missing"]["deeper"].asInt(), 0);
    EXPECT_EQ(v[3].asString(), "");
    EXPECT_EQ(engine::Value(1e300).asInt(), 2147483647);
}
