#pragma once
// A launch cradle (moving platform): a body that follows the sprite along its path, an invisible
// collider child (tag = record index) that catches the eye, and an invisible arrow holder child
// (tag = record index + kArrowHolderTagOffset) that the aiming arrow hangs on.
#include <box2d/box2d.h>

#include "Game/Kinds/KindTable.h"

struct CradleLook {
    const char* frame;
    b2BodyType body;
};

constexpr int kArrowHolderTagOffset = 1000;

KindBuilder cradleKind(CradleLook look);
