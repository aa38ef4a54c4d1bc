#pragma once
// The eye's platform: a static body the player removes by a tap.
#include "Game/Kinds/KindTable.h"

struct PlatformLook {
    const char* frame;
    const char* shape;
};

KindBuilder platformKind(PlatformLook look);
