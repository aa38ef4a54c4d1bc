#pragma once
// A teleport: an invisible box and its portal beside it, in level order; consecutive teleports
// pair up (entry, exit) once the level is built (pairTeleports).
#include "Game/Kinds/KindTable.h"

KindBuilder teleportKind();
// Fills the pairing map from the teleports in level order: 0 -> 1, 2 -> 3, ...
void pairTeleports(const std::vector<TeleportAnimNode*>& teleports);
