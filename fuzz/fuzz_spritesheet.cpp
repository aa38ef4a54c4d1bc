// Sprite-sheet property lists from outside: frames into the cache, then every frame drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/PlistReader.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and shared by the later ones; frames from the sheet may name areas
    // outside its 64 by 64 pixels.
    static engine::Texture2D* texture = [] {
        engine::setLogQuiet(true);
        auto* t = new engine::Texture2D();
        t->initWithImage(engine::Image(64, 64, engine::Color4B(255, 255, 255, 255)));
        return t;
    }();
    const engine::Value sheet =
        engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::NullRenderer renderer;
    renderer.beginFrame(engine::Color4F());
    for (const std::string& name : cache->addSpriteFramesWithDictionary(sheet, texture, "fuzz")) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        // Names of even length are flipped, so both ways of drawing get used: "coin" is flipped,
        // "coin1" is not.
        sprite->setFlipX(name.size() % 2 == 0);
        sprite->visit(renderer, engine::AffineTransform::identity(), 1.0f);
    }
    renderer.endFrame();
    // The cache is shared between inputs, so this one's frames must go before the next. The drain
    // comes after the last use of the sprites, as no game loop runs here to empty the pool.
    cache->removeSpriteFrames();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
