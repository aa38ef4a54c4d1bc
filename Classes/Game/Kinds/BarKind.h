#pragma once
// A fixed obstacle: the record's own picture with a static body of the shape of that name.
#include "Game/Kinds/KindTable.h"

KindBuilder barKind();
