/*
 * Builds a clip name from the star count and plays it once: 3 gives "Star3" or "Star3_ir".
 */
#include "Screens/ResultAnimNode.h"

#include <string>

void ResultAnimNode::addAnim() {
    createAnim("Common/SAMFILES/Result_Screen/Result_Screen_with _imp_ulti.sam", 1.0f);
}

void ResultAnimNode::playAnim(int stars) {
    playOnce("Star" + std::to_string(stars));
}

void ResultAnimNode::playImprovedResultAnim(int stars) {
    playOnce("Star" + std::to_string(stars) + "_ir");
}
