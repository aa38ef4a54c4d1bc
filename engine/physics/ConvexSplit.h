#pragma once
// Splits a simple polygon (either winding, convex or concave) into convex pieces of at most
// `maxVertices` vertices each, counter-clockwise. Ear clipping into triangles, then neighbouring
// pieces are merged while the union stays convex and small enough.
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct ConvexSplitResult {
    std::vector<std::vector<Point>> pieces;
    // Vertices that could not be cut into ears (self-intersecting input) or pieces without area.
    bool droppedSomething = false;
};

// Points closer than `weldDistance` count as one; pieces with less than `minArea` are dropped.
ConvexSplitResult splitIntoConvexPieces(const std::vector<Point>& polygon, int maxVertices,
                                        float weldDistance, float minArea);

// Twice the signed area (positive when counter-clockwise).
double signedArea2(const std::vector<Point>& polygon);

}  // namespace engine
