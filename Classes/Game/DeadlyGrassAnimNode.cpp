/*
 * Loads the grass clip and loops a numbered section; the zero is fixed text, so 3 gives grass_03
 * and 10 would give grass_010.
 */
#include "Game/DeadlyGrassAnimNode.h"

#include <string>

void DeadlyGrassAnimNode::addAnim() {
    createAnim("Common/SAMFILES/All_Grass/All_Grass.sam", 1.0f);
}

void DeadlyGrassAnimNode::playAnim(int n) {
    playLoop("grass_0" + std::to_string(n));
}
