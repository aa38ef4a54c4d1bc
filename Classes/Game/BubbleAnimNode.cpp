/*
 * Plays the impact section once per playAnim call, at a speed factor of 0.2.
 */
#include "Game/BubbleAnimNode.h"

void BubbleAnimNode::addAnim() {
    createAnim("Common/SAMFILES/Impact/Impact_Anim_V01.sam", 0.2f);
}

void BubbleAnimNode::playAnim() {
    playOnce("Impact");
}
