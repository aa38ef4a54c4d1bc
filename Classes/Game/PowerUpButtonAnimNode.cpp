/*
 * Starts the button's looping clip if it loads; playAnim ignores its argument.
 */
#include "Game/PowerUpButtonAnimNode.h"

void PowerUpButtonAnimNode::addAnim() {
    if (createAnim("Common/SAMFILES/Powerups/Powerups_export_01.sam", 1.0f))
        playLoop("Yellow_Pwr_up");
}

void PowerUpButtonAnimNode::playAnim(int) {}
