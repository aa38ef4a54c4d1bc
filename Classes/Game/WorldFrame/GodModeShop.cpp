/*
 * Changes the power-up count and the coins in the shared VEXO_PlayerData, then saves them and
 * refreshes the panel's labels. usePowerUp() checks only the count, so the scene has to ask
 * canUsePowerUp() first.
 */
#include "Game/WorldFrame/GodModeShop.h"

#include <string>

#include "Screens/VEXO_GodModeLayer.h"
#include "VEXO_PlayerData.h"
#include "engine/base/Log.h"

namespace GodModeShop {

namespace {
void showCount(VEXO_GodModeLayer* panel, int count) {
    // The panel and its label may each be missing; the saved count doesn't depend on them.
    if (panel && panel->m_pGodCountLabel)
        panel->m_pGodCountLabel->setString(std::to_string(count));
}
}  // namespace

bool canUsePowerUp(bool godModeOn, bool levelOver) {
    if (godModeOn || levelOver) {
        engine::log("God mode: no power-up used, %s",
                    godModeOn ? "god mode is on already" : "the level is over");
        return false;
    }
    return true;
}

bool usePowerUp(VEXO_GodModeLayer* panel) {
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    // A count of 1 passes and becomes 0, so spending never takes it below zero.
    if (player->m_nGodModeCount < 1)
        return false;
    engine::log("The number of godmodepowerups is %d", player->m_nGodModeCount);
    player->m_nGodModeCount -= 1;
    player->saveGodModeCount();
    showCount(panel, player->m_nGodModeCount);
    return true;
}

bool buyPowerUp(VEXO_GodModeLayer* panel) {
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    // Exactly 1000 coins are enough, 999 are not.
    if (player->getGlobalCoins() < kPrice)
        return false;
    player->m_nGodModeCount += 1;
    player->m_nGlobalCoins -= kPrice;
    engine::log("The number of godmodepowerups is %d", player->m_nGodModeCount);
    showCount(panel, player->m_nGodModeCount);
    if (panel && panel->m_pCoinsLabel)
        panel->m_pCoinsLabel->setString(std::to_string(player->m_nGlobalCoins));
    player->saveGlobalData();
    player->saveGodModeCount();
    return true;
}

}  // namespace GodModeShop
