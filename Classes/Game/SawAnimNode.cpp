/*
 * Starts one of two looping clips. When "Saw_Anim" ends, the callback restarts "Saw_Idle"; other
 * section names change nothing.
 */
#include "Game/SawAnimNode.h"

void SawAnimNode::addSawCreature() {
    if (createAnim("Common/SAMFILES/Saw_Creature/Saw_Character_V02.sam", 1.0f))
        playLoop("Saw_Idle");
}

void SawAnimNode::addAnim() {
    if (createAnim("Common/SAMFILES/saw.sam", 4.0f))
        playLoop("saw_rotation");
}

void SawAnimNode::OnAnimSectionEnd(int, std::string section) {
    if (section == "Saw_Anim")
        playLoop("Saw_Idle");
}
