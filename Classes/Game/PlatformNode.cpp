/*
 * Loads the platform's clip and loops "Idle" once createAnim reports success.
 */
#include "Game/PlatformNode.h"

void PlatformNode::addAnim() {
    if (createAnim("Common/SAMFILES/Eye_Platform.sam", 4.0f))
        playLoop("Idle");
}
