/*
 * Builds objects described by a look alone: picture, z, opacity, optional body and an optional
 * last step. Names in the look may contain "%s", which the record's picture name replaces. Bodies
 * go into the build's own world if it has one, otherwise through MyPhysics.
 */
#include "Game/Kinds/PictureKind.h"

#include <cstdint>
#include <string>

#include "Game/Kinds/ObjectSprites.h"
#include "Game/MyPhysics.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kPixelsPerMetre = 32.0f;

// Fills in the first "%s" only: "%s_box" with picture "Star" gives "Star_box". A pattern without
// it is returned unchanged.
std::string named(const char* pattern, const ObjectRecord& record) {
    std::string name = pattern;
    const size_t at = name.find("%s");
    if (at != std::string::npos)
        name.replace(at, 2, record.picture);
    return name;
}

b2Body* addBody(const LevelBuild& build, engine::Sprite* sprite, const std::string& shape, b2BodyType type) {
    if (build.world)
        return addPictureBody(build.world, sprite, shape, type);
    return MyPhysics::getInstance()->addPhysicsBody(sprite, shape, 1, type);
}

}  // namespace

b2Body* addPictureBody(b2World* world, engine::Sprite* sprite, const std::string& shape, b2BodyType type) {
    if (!world)
        return nullptr;
    b2BodyDef def;
    def.type = type;
    const engine::Point p = sprite->getPosition();
    // Box2D works in metres: a sprite at (64, 320) px gets its body at (2, 10).
    def.position.Set(p.x / kPixelsPerMetre, p.y / kPixelsPerMetre);
    // The body keeps a bare pointer to the sprite and does not own it, so the sprite must stay
    // alive as long as this pointer is used.
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    b2Body* body = world->CreateBody(&def);
    engine::PhysicsShapeCache::getInstance().addFixturesToBody(body, shape);
    return body;
}

KindBuilder pictureKind(PictureLook look) {
    return [look](LevelBuild& build, const ObjectRecord& record) {
        const std::string file = named(look.picture, record);
        engine::Sprite* picture = engine::Sprite::create(file);
        if (!picture) {
            // A picture the pack lacks: an empty sprite keeps the object list aligned with the records.
            engine::log("Level object %d (%s): no picture %s", record.index, record.tag.c_str(),
                        file.c_str());
            picture = engine::Sprite::create();
        }
        engine::Sprite* sprite = ObjectSprites::place(build, record, picture);
        // Placing has already used z 2, so only another order needs a change.
        if (look.z != 2)
            build.layer->reorderChild(sprite, look.z);
        if (look.opacity != 255) {
            sprite->setCascadeOpacityEnabled(false);
            sprite->setOpacity(look.opacity);
        }
        // Without a shape there is no body, and the eye's body handle is then null as well.
        b2Body* body = look.shape ? addBody(build, sprite, named(look.shape, record), look.body) : nullptr;
        if (look.isTheEye) {
            build.eye = sprite;
            build.eyeBody = body;
        }
        // Runs last, when the sprite is placed and the eye handles are set; the body it receives
        // may be null.
        if (look.then)
            look.then(build, record, sprite, body);
    };
}
