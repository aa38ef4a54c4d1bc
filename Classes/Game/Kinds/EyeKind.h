#pragma once
// The eye: a dynamic body, the eye's actor and its (hidden) god-mode glow; it spawns 0.2 s later.
#include "Game/Kinds/KindTable.h"

struct EyeLook {
    const char* frame;  // the sheet frame, or null for the record's own picture
    const char* shape;  // the body's shape
    int z;              // the eye's z-order among the layer's children
};

KindBuilder eyeKind(EyeLook look);
