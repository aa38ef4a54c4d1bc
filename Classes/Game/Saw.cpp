/*
 * Runs an endless there-and-back spline on a sprite. The singleton is built on first use and keeps
 * no data per sprite, so one instance serves many paths.
 */
#include "Game/Saw.h"

#include "engine/actions/CardinalSpline.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

Saw* Saw::instance = nullptr;

Saw* Saw::getInstance() {
    if (!instance)
        instance = new Saw();
    return instance;
}

void Saw::destroyInstance() {
    delete instance;
    // Cleared so that the next getInstance() builds a new object instead of returning a deleted
    // one.
    instance = nullptr;
}

void Saw::initPath(engine::Node* sprite, SawPath::SawPathType type, float distance, float time,
                   const engine::Point& zigzag) {
    if (!sprite)
        return;
    engine::PointArray* points = engine::PointArray::create();
    // Points are offsets from the sprite's start. Horizontal with distance 200 and time 2 gives
    // (0,0) and (200,0): two seconds out, two back.
    points->addControlPoint(engine::Point(0.0f, 0.0f));
    switch (type) {
        case SawPath::Horizontal:
            points->addControlPoint(engine::Point(distance, 0.0f));
            break;
        case SawPath::Vertical:
            points->addControlPoint(engine::Point(0.0f, distance));
            break;
        case SawPath::Diagonal:
            points->addControlPoint(engine::Point(distance, distance));
            break;
        case SawPath::Zigzag:
            points->addControlPoint(zigzag);
            break;
        default:
            break;
    }
    engine::CardinalSplineBy* there = engine::CardinalSplineBy::create(time, points, 0.0f);
    if (!there)
        return;
    engine::CardinalSplineBy* back = there->reverse();
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(there, back)));
}
