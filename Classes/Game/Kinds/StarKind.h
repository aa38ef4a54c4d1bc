#pragma once
// A star: an invisible box carrying its idling star actor (added to the layer) as user data.
#include "Game/Kinds/KindTable.h"

KindBuilder starKind();
