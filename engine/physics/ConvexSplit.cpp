/*
 * Turns a simple polygon outline into convex pieces of at most maxVertices points each. The
 * outline is cleaned and made counter-clockwise first, since the convexity test, the ear clipping
 * and the joining all rely on that direction. A concave outline is cut into triangles, which are
 * then merged greedily; pieces that are still too large are cut into fans. Between these steps
 * pieces are lists of indices into the cleaned points, so shared edges are found by comparing
 * integers. Anything lost on the way is reported through droppedSomething.
 */
#include "engine/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn at a, negative for a right
// turn, 0 on a straight line. (0,0), (1,0), (0,1) gives 1.
double cross(const Point& o, const Point& a, const Point& b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
}

// Removes repeated points and points on the straight line between their neighbours.
std::vector<Point> cleaned(const std::vector<Point>& input, float weldDistance) {
    std::vector<Point> points;
    for (const Point& p : input) {
        if (points.empty() || points.back().distance(p) > weldDistance)
            points.push_back(p);
    }
    // The outline is closed, so its last points are compared with the first one as well.
    while (points.size() > 1 && points.front().distance(points.back()) <= weldDistance)
        points.pop_back();
    bool changed = true;
    // Each removal gives the neighbours new neighbours, so the scan starts again. Fewer than three
    // points may be left, which the caller has to check.
    while (changed && points.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const Point& prev = points[(i + points.size() - 1) % points.size()];
            const Point& next = points[(i + 1) % points.size()];
            // The cross product divided by this length is the point's distance from the line. For
            // (0,0), (5,0.01), (10,0) it is 0.1 / 10 = 0.01, so a weld distance of 0.02 drops the
            // middle point.
            double length = static_cast<double>(prev.distance(next));
            // Distance of the point from the line prev-next below the weld distance: drop it.
            if (std::fabs(cross(prev, points[i], next)) <= weldDistance * std::max(length, 1e-9)) {
                points.erase(points.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return points;
}

// Tests only the turn at each corner, so it needs a counter-clockwise outline that does not cross
// itself. Straight corners pass.
bool isConvex(const std::vector<Point>& ccw) {
    size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i) {
        if (cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < 0.0)
            return false;
    }
    return true;
}

// Points on the border count as inside, so an ear that merely touches another vertex is refused.
bool insideTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    return cross(a, b, p) >= 0.0 && cross(b, c, p) >= 0.0 && cross(c, a, p) >= 0.0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles of vertex indices.
std::vector<std::vector<int>> triangulate(const std::vector<Point>& points, bool& stuck) {
    std::vector<int> remaining(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        remaining[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    // Each round cuts off one corner, so six vertices give at most four triangles: three ears and
    // the remainder.
    while (remaining.size() > 3) {
        size_t n = remaining.size();
        bool found = false;
        for (size_t i = 0; i < n; ++i) {
            int a = remaining[(i + n - 1) % n], b = remaining[i], c = remaining[(i + 1) % n];
            // A reflex or straight corner cannot be an ear.
            if (cross(points[a], points[b], points[c]) <= 0.0)
                continue;
            bool empty = true;
            for (int other : remaining) {
                if (other == a || other == b || other == c)
                    continue;
                if (insideTriangle(points[other], points[a], points[b], points[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty)
                continue;
            triangles.push_back({a, b, c});
            remaining.erase(remaining.begin() + static_cast<long>(i));
            found = true;
            break;
        }
        // No corner qualifies, so the triangles found so far are returned and the rest of the area
        // is reported as lost.
        if (!found) {
            stuck = true;
            return triangles;
        }
    }
    if (remaining.size() == 3 &&
        cross(points[remaining[0]], points[remaining[1]], points[remaining[2]]) > 0.0) {
        triangles.push_back(remaining);
    }
    return triangles;
}

// Joins two counter-clockwise pieces that share an edge; empty when they share none.
std::vector<int> joined(const std::vector<int>& a, const std::vector<int>& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        int u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            // Two counter-clockwise pieces run along their common edge in opposite directions,
            // hence the swapped comparison. {0,1,2} and {0,2,3} share 2-0 and join to {0,1,2,3}.
            if (b[j] != v || b[(j + 1) % b.size()] != u)
                continue;
            std::vector<int> result;
            for (size_t k = 0; k < a.size(); ++k)
                result.push_back(a[(i + 1 + k) % a.size()]);  // v .. u
            for (size_t k = 2; k < b.size(); ++k)
                result.push_back(b[(j + k) % b.size()]);  // after u .. before v
            return result;
        }
    }
    return {};
}

std::vector<Point> toPoints(const std::vector<int>& indices, const std::vector<Point>& points) {
    std::vector<Point> result;
    for (int i : indices)
        result.push_back(points[i]);
    return result;
}

}  // namespace

// Sums the cross products of consecutive corners, giving twice the area, positive when
// counter-clockwise: the unit square gives 2. An empty polygon gives 0.
double signedArea2(const std::vector<Point>& polygon) {
    double area = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& p = polygon[i];
        const Point& q = polygon[(i + 1) % polygon.size()];
        area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return area;
}

ConvexSplitResult splitIntoConvexPieces(const std::vector<Point>& polygon, int maxVertices,
                                        float weldDistance, float minArea) {
    ConvexSplitResult result;
    std::vector<Point> points = cleaned(polygon, weldDistance);
    if (points.size() < 3 || std::fabs(signedArea2(points)) * 0.5 < minArea) {
        result.droppedSomething = true;
        return result;
    }
    if (signedArea2(points) < 0.0)
        std::reverse(points.begin(), points.end());

    std::vector<std::vector<int>> pieces;
    if (isConvex(points)) {
        std::vector<int> all(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            all[i] = static_cast<int>(i);
        pieces.push_back(all);
    } else {
        bool stuck = false;
        pieces = triangulate(points, stuck);
        result.droppedSomething = stuck;
        // Merge neighbours while the union stays convex and small enough.
        bool merged = true;
        // Each merge shifts the indices, so the search starts over; it ends because every merge
        // leaves one piece fewer.
        while (merged) {
            merged = false;
            for (size_t i = 0; i < pieces.size() && !merged; ++i) {
                for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                    std::vector<int> both = joined(pieces[i], pieces[j]);
                    if (both.empty() || static_cast<int>(both.size()) > maxVertices)
                        continue;
                    if (!isConvex(toPoints(both, points)))
                        continue;
                    pieces[i] = both;
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
        }
    }
    // Convex pieces with too many vertices become fans from their first vertex.
    for (const std::vector<int>& piece : pieces) {
        std::vector<Point> convex = toPoints(piece, points);
        size_t start = 1;
        // maxVertices has to be at least 3, as each round advances by maxVertices - 2. Ten
        // vertices with a limit of 8 give 0..7, then 0, 7, 8, 9; the two share the edge 0-7. A
        // piece within the limit passes in one round.
        while (start + 1 < convex.size()) {
            size_t end = std::min(convex.size(), start + static_cast<size_t>(maxVertices) - 1);
            std::vector<Point> fan{convex[0]};
            fan.insert(fan.end(), convex.begin() + static_cast<long>(start),
                       convex.begin() + static_cast<long>(end));
            // Cutting can leave slivers or nearly straight corners, so each fan is cleaned and its
            // area checked again.
            std::vector<Point> clean = cleaned(fan, weldDistance);
            if (clean.size() >= 3 && signedArea2(clean) * 0.5 >= minArea) {
                result.pieces.push_back(clean);
            } else {
                result.droppedSomething = true;
            }
            // The last vertex of this fan is also the first outer vertex of the next, so no gap
            // opens between them.
            start = end - 1;
        }
    }
    return result;
}

}  // namespace engine
