#pragma once
// Empties the caches a level build fills (textures, sprite frames, clips, physics shapes), so the
// next build decodes every picture and reads every sheet, clip and shape file again: the build a
// player waits for the first time a level opens, where a build after it finds them all cached.
#include "engine/anim/ClipCache.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace bench {

inline void dropLevelCaches() {
    engine::SpriteFrameCache::destroyInstance();
    engine::ClipCache::destroyInstance();
    engine::PhysicsShapeCache::destroyInstance();
    engine::TextureCache::destroyInstance();
}

}  // namespace bench
