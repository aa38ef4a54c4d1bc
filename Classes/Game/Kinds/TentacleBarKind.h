#pragma once
// A tentacle bar (World 2): a plain picture a head hangs from, with no body.
#include "Game/Kinds/KindTable.h"

KindBuilder tentacleBarKind();
