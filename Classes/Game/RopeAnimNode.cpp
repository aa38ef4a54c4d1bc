/*
 * Loops the creature's "Eye" section, but only if createAnim succeeds.
 */
#include "Game/RopeAnimNode.h"

void RopeAnimNode::addAnim() {
    if (createAnim("Common/SAMFILES/Rope_Creature/Rope_Eyeblink_V03.sam", 1.0f))
        playLoop("Eye");
}
