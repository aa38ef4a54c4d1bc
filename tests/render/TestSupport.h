#pragma once
// What the drawing tests share: the kit's log capture and scratch folders. Linking TestSupport.cpp
// also drains the autorelease pool after every test, as the director does after every frame.
#include "support/LogCapture.h"
#include "support/ScratchDir.h"
