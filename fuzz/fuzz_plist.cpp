// Any bytes as a property-list file: read from disk (the size bound included), every value taken
// in every conversion the readers use, and the same file given to the sprite-sheet and shape
// caches as their file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/platform/PlistReader.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fuzz/FuzzScratch.h"

namespace {

void visit(const engine::Value& value) {
    (void)value.asBool();
    (void)value.asInt();
    (void)value.asInt64();
    (void)value.asFloat();
    (void)value.asString();
    (void)engine::rectFromString(value.asString());
    (void)value.asData();
    for (const engine::Value& item : value.asArray())
        visit(item);
    for (const auto& [key, item] : value.asDictionary()) {
        (void)value[key];
        visit(item);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogQuiet(true), true);
    (void)quiet;
    const std::string path = fuzzkit::writeFile("input.plist", data, size);
    visit(engine::readPlistFile(path));

    engine::SpriteFrameCache* sheets = engine::SpriteFrameCache::getInstance();
    sheets->addSpriteFramesWithFile(path);
    sheets->removeSpriteFrames();
    auto& shapes = engine::PhysicsShapeCache::getInstance();
    shapes.removeAllShapes();
    shapes.addShapesWithFile(path);
    shapes.removeAllShapes();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
