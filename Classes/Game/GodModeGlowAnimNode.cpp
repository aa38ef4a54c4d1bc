/*
 * Starts the glow looping once its clip has loaded; a failed load plays nothing.
 */
#include "Game/GodModeGlowAnimNode.h"

void GodModeGlowAnimNode::addAnim() {
    if (createAnim("Common/SAMFILES/GodGlow/God_Glow_Export.sam", 1.0f))
        playLoop("God_Glow");
}

void GodModeGlowAnimNode::playAnim(int) {}
