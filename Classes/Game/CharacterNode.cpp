/*
 * Each add method loads its own clip and starts its idle loop only when createAnim made a player,
 * so a second add call changes nothing.
 */
#include "Game/CharacterNode.h"

void CharacterNode::addZeveAnim() {
    if (createAnim("Common/SAMFILES/Zeve_Character/Zeve_Character_Anim.sam", 1.0f))
        playLoop("Zeve_Idle");
}

void CharacterNode::addDizuAnim() {
    if (createAnim("Common/SAMFILES/Dizu/Dizu_Character_Anim.sam", 1.0f))
        playLoop("Dizu_Idle");
}

void CharacterNode::addAnim() {
    if (createAnim("Common/SAMFILES/Rudo/Zezi_Character_Anim_V04.sam", 1.0f))
        playLoop("Rudo_Idle");
}
