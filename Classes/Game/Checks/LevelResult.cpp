/*
 * Reads the remaining time before stopping the timer and drops the fraction, so 12.9 seconds left
 * are stored as 12.
 */
#include "Game/Checks/LevelResult.h"

#include "Game/TimeMode.h"
#include "VEXO_PlayerData.h"

int storeLevelResult(TimeMode* timer, int stars) {
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    const int secondsLeft = timer ? static_cast<int>(timer->getRemainingTime()) : 0;
    player->setCurrentTimeLeft(secondsLeft);
    if (timer)
        timer->stopTimer();
    player->setCurrentStarCount(stars);
    return secondsLeft;
}
