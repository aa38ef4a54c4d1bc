// Any bytes as a physics shape file: read it, put every shape on a body and step the world.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/platform/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogQuiet(true), true);
    (void)quiet;
    auto& cache = engine::PhysicsShapeCache::getInstance();
    cache.removeAllShapes();
    engine::Value root = engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    cache.addShapesWithDictionary(root, "fuzz");
    b2World world(b2Vec2(0.0f, -9.8f));
    for (const std::string& name : cache.shapeNames()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* body = world.CreateBody(&def);
        cache.addFixturesToBody(body, name);
        cache.anchorPointForShape(name);
    }
    world.Step(1.0f / 60.0f, 8, 3);
    return 0;
}
