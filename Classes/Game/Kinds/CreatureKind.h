#pragma once
// The world's creature, the level's goal: a picture file (not a sheet frame) carrying the
// creature's actor, with its idle sound looping.
#include "Game/CharacterNode.h"
#include "Game/Kinds/KindTable.h"

struct CreatureLook {
    const char* picture;
    void (CharacterNode::*addAnim)();
    const char* idleSound;
    float scale;
};

KindBuilder creatureKind(CreatureLook look);
