#pragma once
// World 3's eye platform: an invisible static box under its animated look; the eye rests on it
// until the flick.
#include "Game/Kinds/KindTable.h"

KindBuilder eyePlatformKind();
