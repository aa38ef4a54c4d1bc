#pragma once
// Pausing a running level behind one of its overlays (the pause menu, the god-mode panel), going
// on again, and the back key between them: the same steps in every world scene.
#include <functional>

#include "Screens/VEXO_GodModeLayer.h"
#include "Screens/VEXO_IGMLayer.h"

class MyButton;

// What a pause switches off and on, besides the director and the sound.
struct LevelControls {
    MyButton* pauseButton = nullptr;
    MyButton* restartButton = nullptr;
    std::function<void(bool)> takeTouches;  // the scene's activateTouch() (true) or deactivateTouch()
};

namespace LevelPause {

void enableHudButtons(const LevelControls& controls, bool enabled);
// Pauses the director, disables the HUD buttons, stops taking touches, pauses the effects and,
// with `pauseMusic`, the music; then shows `overlay` (may be null).
void pauseBehind(engine::Node* overlay, const LevelControls& controls, bool pauseMusic);
// Hides `overlay` (may be null), enables the HUD buttons, resumes the director, the music and the
// effects, and takes touches again.
void resumeFrom(engine::Node* overlay, const LevelControls& controls);
// The back key: closes an open god-mode panel (`panelState` 1, then 0), else resumes a paused
// level or pauses a running one.
void backKey(int& panelState, VEXO_IGMLayer::IGMListener& pauseMenu,
             VEXO_GodModeLayer::GodeModeListener& panel);

}  // namespace LevelPause
