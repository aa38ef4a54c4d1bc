#pragma once
// What the god-mode panel's Use and Buy buttons do to the saved power-ups and coins, in every
// world; turning god mode on for the attempt is the scene's.
class VEXO_GodModeLayer;

namespace GodModeShop {

constexpr int kPrice = 1000;  // coins per power-up

// Whether a power-up may be spent now: not while god mode is on already (it lasts the whole
// attempt, and a second one would be lost) nor once the level is won or lost. Logs a refusal.
bool canUsePowerUp(bool godModeOn, bool levelOver);
// Spends one power-up: false, and nothing changes, when none is left. Logs the count before,
// saves the new count and shows it on `panel` (may be null).
bool usePowerUp(VEXO_GodModeLayer* panel);
// Buys one power-up for kPrice coins: false, and nothing changes, when the coins are short. Logs
// the new count, shows it and the coins left on `panel` (may be null), saves both.
bool buyPowerUp(VEXO_GodModeLayer* panel);

}  // namespace GodModeShop
