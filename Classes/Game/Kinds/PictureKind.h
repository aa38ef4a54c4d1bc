#pragma once
// A kind drawn from a picture file of its own ("Common/%s.png" of the record's picture name, or a
// fixed file) rather than a sheet frame, with an optional body from the shape cache: the liquid
// world's and the tilt world's kinds. What a kind adds beyond its sprite and body (joints, faucets,
// spring pads, paths) is its row's `then`.
#include <box2d/box2d.h>

#include <functional>

#include "Game/Kinds/KindTable.h"

namespace engine {
class Sprite;
}

struct PictureLook {
    const char* picture = "Common/%s.png";  // "%s": the record's picture name
    const char* shape = nullptr;            // shape-cache name, "%s" as above; null: no body
    b2BodyType body = b2_staticBody;
    unsigned char opacity = 255;
    int z = 2;
    bool isTheEye = false;  // the sprite and body become the build's eye
    // Run after the sprite and body are made; `body` is null for a kind without one.
    std::function<void(LevelBuild&, const ObjectRecord&, engine::Sprite*, b2Body*)> then;
};

// The body goes into the scene's own world (LevelBuild::world) when it has one (the liquid world),
// else into the physics layer's world with the shape's anchor point (the tilt world).
KindBuilder pictureKind(PictureLook look);

// A body of `type` at the sprite's position / 32, the sprite as its user data, with the fixtures of
// the named shape (none for a shape the cache lacks, with the cache's log line).
b2Body* addPictureBody(b2World* world, engine::Sprite* sprite, const std::string& shape, b2BodyType type);
