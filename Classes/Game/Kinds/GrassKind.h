#pragma once
// Electrified grass (World 2): the level's picture, turned by the record's angle, with an invisible
// collider child (tag = record index) whose box, upright or turned a quarter, kills the eye.
#include "Game/Kinds/KindTable.h"

struct GrassLook {
    const char* collider;  // the collider's sheet frame
    float colliderY;       // the collider's centre above the grass's lower edge
};

KindBuilder grassKind(GrassLook look);
