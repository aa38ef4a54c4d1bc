#pragma once
// Named body shapes from shape-editor ".plist" files (docs/formats/shapes.md): fixtures with
// their material and filter, polygons or circles in pixels, and the anchor point of each shape.
// Concave polygons and polygons with more vertices than Box2D takes are split into convex pieces.
#include <box2d/box2d.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {

class PhysicsShapeCache {
  public:
    static constexpr float kPixelsPerMetre = 32.0f;
    // Longest polygon the reader accepts (more is no shape-editor output; it is rejected).
    static constexpr size_t kMaxPolygonVertices = 256;

    // A part of the engine context, made on first use; destroyInstance() drops it early (the
    // context's shutdown ends it otherwise).
    static PhysicsShapeCache& getInstance();
    static void destroyInstance();

    // Adds (or replaces) the shapes of a file. False, with one log line, when the file has none.
    // A file is read once: asking again answers the first result (a broken file is logged once).
    bool addShapesWithFile(const std::string& plist);
    // The same for a property list already read; `origin` names it in the log line.
    bool addShapesWithDictionary(const Value& root, const std::string& origin);
    // Creates the shape's fixtures on the body. A shape that is not loaded: no fixtures, one log line.
    bool addFixturesToBody(b2Body* body, const std::string& shape) const;
    // Fraction of the picture size where the body origin sits; (0, 0) for an unknown shape.
    Point anchorPointForShape(const std::string& shape) const;
    bool hasShape(const std::string& shape) const;
    size_t shapeCount() const { return m_shapes.size(); }
    std::vector<std::string> shapeNames() const;
    void removeAllShapes();  // and forgets which files were read

    struct FixtureData {
        b2FixtureDef def;  // material and filter; the shape pointer is set when a fixture is made
        bool isCircle = false;
        b2CircleShape circle;
        std::vector<b2PolygonShape> polygons;  // convex pieces, metres
    };
    struct ShapeData {
        Point anchorPoint;
        std::vector<FixtureData> fixtures;
    };
    const ShapeData* findShape(const std::string& shape) const;

  private:
    friend class EngineContext;
    PhysicsShapeCache() = default;
    std::map<std::string, ShapeData> m_shapes;
    std::map<std::string, bool> m_files;  // each file read, and whether it had shapes
};

}  // namespace engine
