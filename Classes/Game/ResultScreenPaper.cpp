/*
 * Loops the falling papers once their clip loads; playAnim does nothing.
 */
#include "Game/ResultScreenPaper.h"

void ResultScreenPaper::addAnim() {
    if (createAnim("Common/SAMFILES/ResultScreenPaper/Result Screen_new_Export.sam", 1.0f))
        playLoop("Papers_Fall");
}

void ResultScreenPaper::playAnim(int) {}
