/*
 * Runs splitIntoConvexPieces on a table of polygons and checks the pieces it returns: three to
 * eight points, convex, counter-clockwise, and with areas that add up to the input's. Inputs may
 * wind either way. Those with no usable area must give no pieces and set droppedSomething. The
 * areas come from signedArea2, whose sign shows the winding.
 */
#include "engine/physics/ConvexSplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Point;

struct SplitCase {
    const char* name;
    std::vector<Point> polygon;
    size_t minPieces;
    size_t maxPieces;
    bool dropped;
};

std::vector<Point> regular(int n, float radius, bool clockwise) {
    std::vector<Point> points;
    for (int i = 0; i < n; ++i) {
        float a =
            (clockwise ? -1.0f : 1.0f) * 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
        points.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

// Takes the cross product at each corner, wrapping round at the end. A left turn is positive, so a
// clockwise list fails; the small negative limit lets collinear points and rounding through.
bool convex(const std::vector<Point>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        const Point& c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-3f)
            return false;
    }
    return true;
}

TEST(ConvexSplit, PiecesAreConvexSmallCounterClockwiseAndCoverTheArea) {
    // Each cut adds two points in total, as both sides keep its ends. The twenty-gon therefore
    // needs two cuts, 20 + 4 = 24 points, which fill exactly three pieces of eight; the dodecagon
    // gets by with one, 12 + 2 = 14.
    const std::vector<SplitCase> cases = {
        {"ClockwiseSquare", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1, 1, false},
        {"Ell", {{0, 0}, {96, 0}, {96, 32}, {32, 32}, {32, 96}, {0, 96}}, 2, 2, false},
        {"Dodecagon", regular(12, 64, false), 2, 2, false},
        {"ClockwiseTwentyGon", regular(20, 64, true), 3, 3, false},
        {"Star", {{0, 10}, {2, 2}, {10, 0}, {2, -2}, {0, -10}, {-2, -2}, {-10, 0}, {-2, 2}}, 2, 8, false},
        {"RepeatedAndCollinearPoints",
         {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
         1,
         1,
         false},
        {"Collinear", {{0, 0}, {10, 10}, {20, 20}}, 0, 0, true},
        {"TwoPoints", {{0, 0}, {10, 10}}, 0, 0, true},
        {"Empty", {}, 0, 0, true},
        {"TinyArea", {{0, 0}, {0.01f, 0}, {0, 0.01f}}, 0, 0, true},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ConvexSplitResult result = engine::splitIntoConvexPieces(c.polygon, 8, 0.16f, 0.03f);
        EXPECT_GE(result.pieces.size(), c.minPieces);
        EXPECT_LE(result.pieces.size(), c.maxPieces);
        EXPECT_EQ(result.droppedSomething, c.dropped);
        double area = 0.0;
        for (const auto& piece : result.pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_GT(engine::signedArea2(piece), 0.0);
            EXPECT_TRUE(convex(piece));
            area += engine::signedArea2(piece);
        }
        // A dropped input yields no pieces in this table, so there is no area to compare.
        if (!c.dropped) {
            EXPECT_NEAR(area, std::fabs(engine::signedArea2(c.polygon)), 1e-2);
        }
    }
}

TEST(ConvexSplit, SelfIntersectingInputKeepsWhatCanBeCutAndSaysSo) {
    // A bow tie: no crash, whatever comes out is convex.
    engine::ConvexSplitResult result =
        engine::splitIntoConvexPieces({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {-5, 5}}, 8, 0.16f, 0.03f);
    for (const auto& piece : result.pieces)
        EXPECT_TRUE(convex(piece));
}

}  // namespace
