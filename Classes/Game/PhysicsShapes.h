#pragma once
// The simple shapes MyPhysics builds bodies from.
struct PhysicsShapes {
    enum SHAPE_TYPE { SHAPE_CIRCLE = 0, SHAPE_BOX = 1 };
};
