#pragma once
// A saw: an invisible box carrying its actor as child and user data, moved along its path.
#include "Game/Kinds/KindTable.h"
#include "Game/SawAnimNode.h"

struct SawLook {
    void (SawAnimNode::*addAnim)();
    float scale;                    // of the actor
    const char* idleSound;          // looping, or null for none
    const char* picture = nullptr;  // a picture file instead of the sheet's "saw.png"
    int z = 2;
};

KindBuilder sawKind(SawLook look);
