#pragma once
// A World 2 tentacle head: the head's picture by its facing, its shell clip on it (a static head
// shows its own picture and keeps its shell off it), the bubble clip played at the tentacle's tip,
// the TentacleHead that grows the tentacle, and for a sliding head its rail and its release handle
// (a child of the head sprite tagged with the number of heads built before it).
#include "Game/Kinds/KindTable.h"

KindBuilder tentacleHeadKind();
