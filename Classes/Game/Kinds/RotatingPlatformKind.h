#pragma once
// A rotating platform: a dynamic plank on a revolute joint (±20°, a motor the scene drives with the
// tilt) whose pivot is the record's corner in whole metres; the joint is the sprite's user data.
// The plank's middle settles on the pivot.
#include "Game/Kinds/KindTable.h"

KindBuilder rotatingPlatformKind();
