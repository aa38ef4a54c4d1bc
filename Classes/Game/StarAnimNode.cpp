/*
 * Loops "idle" after a successful load; "blast" then plays once.
 */
#include "Game/StarAnimNode.h"

void StarAnimNode::addIdleAnim() {
    if (createAnim("Common/SAMFILES/stars/Star_Anim_V03.sam", 0.5f))
        playLoop("idle");
}

void StarAnimNode::playBlastAnim() {
    playOnce("blast");
}
