/*
 * Loops the title's blink section, but only once createAnim has reported success.
 */
#include "Game/TittleQuibsAnimNode.h"

void TittleQuibsAnimNode::addAnim() {
    if (createAnim("Common/SAMFILES/Quibs_SAM/Quibs_Eyeblink_03.sam", 1.0f))
        playLoop("Quibs_Title_Blink");
}

void TittleQuibsAnimNode::playAnim(int) {}
