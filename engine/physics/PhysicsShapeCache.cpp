/*
 * Turns the "bodies" dictionary of a plist into Box2D fixture data, kept by shape name, and stamps
 * those fixtures onto bodies on request. Loading runs from the file through the dictionary to each
 * fixture and polygon, where outlines in pixels are split into convex pieces and converted to
 * metres. Unusable parts are dropped and logged while the rest of the shape is kept. A shape has
 * to be loaded before a body can ask for it, and a later load with the same name replaces the
 * earlier data.
 */
#include "engine/physics/PhysicsShapeCache.h"

#include <cmath>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/physics/ConvexSplit.h"
#include "engine/platform/PlistReader.h"

namespace engine {
namespace {

// Box2D welds points closer than half a linear slop; stay clear of that, in pixels.
constexpr float kWeldPixels = b2_linearSlop * PhysicsShapeCache::kPixelsPerMetre;
constexpr float kMinAreaPixels = kWeldPixels * kWeldPixels;

// Also turns down finite coordinates of 1e7 pixels or more in either direction.
bool finite(const Point& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e7f && std::fabs(p.y) < 1e7f;
}

float numberOr(const Value& dict, const char* key, float fallback) {
    if (!dict.hasKey(key))
        return fallback;
    float value = dict[key].asFloat();
    return std::isfinite(value) ? value : fallback;
}

// Keeps the low 16 bits, so -1 in the file becomes 0xFFFF and 65536 becomes 0.
uint16_t bitsOr(const Value& dict, const char* key, uint16_t fallback) {
    if (!dict.hasKey(key))
        return fallback;
    return static_cast<uint16_t>(dict[key].asInt64() & 0xFFFF);
}

// Clamps instead of masking because Box2D gives the sign of a group a meaning: 40000 becomes
// 32767, where masking would turn it into -25536.
int16_t groupOr(const Value& dict, const char* key) {
    if (!dict.hasKey(key))
        return 0;
    int64_t value = dict[key].asInt64();
    return static_cast<int16_t>(std::max<int64_t>(INT16_MIN, std::min<int64_t>(INT16_MAX, value)));
}

// Adds the convex pieces of one polygon (pixels) to the fixture; false when something was dropped.
bool addPolygon(const Value& vertices, PhysicsShapeCache::FixtureData& fixture) {
    if (vertices.size() > PhysicsShapeCache::kMaxPolygonVertices)
        return false;
    std::vector<Point> points;
    for (const Value& vertex : vertices.asArray()) {
        Point p = pointFromString(vertex.asString());
        // One bad point rejects the whole polygon, before any piece of it has reached the fixture.
        if (!finite(p))
            return false;
        points.push_back(p);
    }
    // The piece limit passed here matches the size of the metres array below, which is filled
    // without a check of its own.
    ConvexSplitResult split =
        splitIntoConvexPieces(points, b2_maxPolygonVertices, kWeldPixels, kMinAreaPixels);
    for (const std::vector<Point>& piece : split.pieces) {
        b2Vec2 metres[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) {
            metres[i].Set(piece[i].x / PhysicsShapeCache::kPixelsPerMetre,
                          piece[i].y / PhysicsShapeCache::kPixelsPerMetre);
        }
        b2PolygonShape shape;
        shape.Set(metres, static_cast<int32>(piece.size()));
        fixture.polygons.push_back(shape);
    }
    // Pieces that survived the split are already in the fixture even when this returns false.
    return !split.droppedSomething;
}

// False means incomplete, not useless: a fixture with some bad polygons still holds the good ones,
// so the caller has to look at its contents too.
bool readFixture(const Value& dict, PhysicsShapeCache::FixtureData& fixture) {
    fixture.def.density = numberOr(dict, "density", 0.0f);
    fixture.def.friction = numberOr(dict, "friction", 0.2f);
    fixture.def.restitution = numberOr(dict, "restitution", 0.0f);
    fixture.def.isSensor = dict["isSensor"].asBool();
    fixture.def.filter.categoryBits = bitsOr(dict, "filter_categoryBits", 0x0001);
    fixture.def.filter.maskBits = bitsOr(dict, "filter_maskBits", 0xFFFF);
    fixture.def.filter.groupIndex = groupOr(dict, "filter_groupIndex");
    bool complete = true;
    if (dict["fixture_type"].asString() == "CIRCLE") {
        const Value& circle = dict["circle"];
        float radius = numberOr(circle, "radius", 0.0f);
        Point position = pointFromString(circle["position"].asString());
        // A missing radius arrives as 0 and is rejected here, before isCircle is set.
        if (!(radius > 0.0f) || radius > 1e7f || !finite(position))
            return false;
        fixture.isCircle = true;
        fixture.circle.m_radius = radius / PhysicsShapeCache::kPixelsPerMetre;
        fixture.circle.m_p.Set(position.x / PhysicsShapeCache::kPixelsPerMetre,
                               position.y / PhysicsShapeCache::kPixelsPerMetre);
        return true;
    }
    for (const Value& polygon : dict["polygons"].asArray()) {
        if (!addPolygon(polygon, fixture))
            complete = false;
    }
    return complete && !fixture.polygons.empty();
}

}  // namespace

PhysicsShapeCache& PhysicsShapeCache::getInstance() {
    return EngineContext::getInstance().part<PhysicsShapeCache>(EnginePart::ShapeCache);
}

void PhysicsShapeCache::destroyInstance() {
    if (EngineContext::hasInstance())
        EngineContext::getInstance().end(EnginePart::ShapeCache);
}

// Remembers failures as well as successes, so a file that failed is not read again until
// removeAllShapes.
bool PhysicsShapeCache::addShapesWithFile(const std::string& plist) {
    auto read = m_files.find(plist);
    if (read != m_files.end())
        return read->second;
    const bool loaded = addShapesWithDictionary(readPlistFile(plist), plist);
    m_files[plist] = loaded;
    return loaded;
}

bool PhysicsShapeCache::addShapesWithDictionary(const Value& root, const std::string& plist) {
    const Value& bodies = root["bodies"];
    if (!bodies.isDictionary() || bodies.size() == 0) {
        log("Shape file %s has no bodies", plist.c_str());
        return false;
    }
    // Counts fixtures, not polygons: one with two unreadable polygons out of three adds 1 and is
    // still stored with the third.
    int dropped = 0;
    for (const auto& [name, body] : bodies.asDictionary()) {
        ShapeData shape;
        shape.anchorPoint = pointFromString(body["anchorpoint"].asString());
        if (!finite(shape.anchorPoint))
            shape.anchorPoint = Point();
        for (const Value& fixtureValue : body["fixtures"].asArray()) {
            FixtureData fixture;
            bool complete = readFixture(fixtureValue, fixture);
            if (!complete)
                ++dropped;
            if (fixture.isCircle || !fixture.polygons.empty())
                shape.fixtures.push_back(std::move(fixture));
        }
        m_shapes[name] = std::move(shape);
    }
    if (dropped > 0) {
        log("Shape file %s: %d fixtures had degenerate or unreadable parts, which were dropped",
            plist.c_str(), dropped);
    }
    return true;
}

// The pointer leads into m_shapes, so it must not be kept across removeAllShapes.
const PhysicsShapeCache::ShapeData* PhysicsShapeCache::findShape(const std::string& shape) const {
    auto it = m_shapes.find(shape);
    return it == m_shapes.end() ? nullptr : &it->second;
}

bool PhysicsShapeCache::hasShape(const std::string& shape) const {
    return findShape(shape) != nullptr;
}

bool PhysicsShapeCache::addFixturesToBody(b2Body* body, const std::string& shape) const {
    const ShapeData* data = findShape(shape);
    if (!data) {
        log("Shape %s is not in the shape cache: the body has no fixtures", shape.c_str());
        return false;
    }
    if (!body)
        return false;
    for (const FixtureData& fixture : data->fixtures) {
        // Works on a copy because the cached definition is const here and the shape pointer
        // changes for every piece.
        b2FixtureDef def = fixture.def;
        if (fixture.isCircle) {
            def.shape = &fixture.circle;
            body->CreateFixture(&def);
            continue;
        }
        // Each convex piece becomes a Box2D fixture of its own with the same material and filter.
        // CreateFixture clones the shape, so the body does not depend on the cache afterwards.
        for (const b2PolygonShape& polygon : fixture.polygons) {
            def.shape = &polygon;
            body->CreateFixture(&def);
        }
    }
    return true;
}

// An unknown name gives a default Point without logging; hasShape tells the two cases apart.
Point PhysicsShapeCache::anchorPointForShape(const std::string& shape) const {
    const ShapeData* data = findShape(shape);
    return data ? data->anchorPoint : Point();
}

std::vector<std::string> PhysicsShapeCache::shapeNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_shapes)
        names.push_back(entry.first);
    return names;
}

void PhysicsShapeCache::removeAllShapes() {
    m_shapes.clear();
    // Without this, addShapesWithFile would return the remembered result and leave the shapes
    // unloaded.
    m_files.clear();
}

}  // namespace engine
