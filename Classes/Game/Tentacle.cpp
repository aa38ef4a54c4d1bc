/*
 * Destruction drops the body pointers only; the b2Body objects are not destroyed.
 */
#include "Game/Tentacle.h"

Tentacle::~Tentacle() {
    m_vBodies.clear();
}
