#pragma once
// A deadly bar: an invisible box under electrified grass, whose section and offset follow the
// bar's size (its picture name); the grass hums in a loop.
#include "Game/Kinds/KindTable.h"

KindBuilder deadlyBarKind();
