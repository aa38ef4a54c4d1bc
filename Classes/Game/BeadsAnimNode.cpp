/*
 * Loops the blink section on the beads clip once addAnim has loaded it.
 */
#include "Game/BeadsAnimNode.h"

void BeadsAnimNode::addAnim() {
    createAnim("Common/SAMFILES/Beads/Beads.sam", 1.0f);
}

void BeadsAnimNode::playAnim() {
    playLoop("Eyeblink");
}
