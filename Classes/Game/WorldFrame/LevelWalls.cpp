/*
 * Adds the ceiling directly to the Box2D world, in metres, and the side walls through MyPhysics,
 * in pixels. Without a world, addCeiling() does nothing.
 */
#include "Game/WorldFrame/LevelWalls.h"

#include <box2d/box2d.h>

#include "Game/MyPhysics.h"

namespace LevelWalls {

void addCeiling() {
    b2World* world = MyPhysics::getInstance()->getMyWorld();
    if (!world)
        return;
    // A default definition gives a static body at the origin, so the edge's points are world
    // coordinates.
    b2BodyDef ceilingDef;
    b2Body* ceiling = world->CreateBody(&ceilingDef);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(0.0f, 27.0f), b2Vec2(15.0f, 27.0f));
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.density = 0.0f;
    ceiling->CreateFixture(&fixture);
}

void addSideWalls(const engine::Size& size) {
    MyPhysics* physics = MyPhysics::getInstance();
    physics->createBoundary(engine::Point(0.0f, size.height / 2.0f), engine::Size(1.0f, size.height));
    physics->createBoundary(engine::Point(size.width, size.height / 2.0f), engine::Size(1.0f, size.height));
}

}  // namespace LevelWalls
