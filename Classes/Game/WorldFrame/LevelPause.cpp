/*
 * Stops and restarts the director, HUD buttons, touches and sound together. Give resumeFrom() the
 * same overlay and controls as pauseBehind(), or something stays switched off.
 */
#include "Game/WorldFrame/LevelPause.h"

#include "MyButton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"

namespace LevelPause {

void enableHudButtons(const LevelControls& controls, bool enabled) {
    if (controls.pauseButton)
        controls.pauseButton->setEnabled(enabled);
    if (controls.restartButton)
        controls.restartButton->setEnabled(enabled);
}

void pauseBehind(engine::Node* overlay, const LevelControls& controls, bool pauseMusic) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    engine::Director::getInstance()->pause();
    enableHudButtons(controls, false);
    // Called without a check, unlike the buttons: an empty function would throw here.
    controls.takeTouches(false);
    if (pauseMusic)
        audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    if (overlay)
        overlay->setVisible(true);
}

void resumeFrom(engine::Node* overlay, const LevelControls& controls) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (overlay)
        overlay->setVisible(false);
    enableHudButtons(controls, true);
    engine::Director::getInstance()->resume();
    // Runs even if pauseBehind() left the music playing.
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    controls.takeTouches(true);
}

void backKey(int& panelState, VEXO_IGMLayer::IGMListener& pauseMenu,
             VEXO_GodModeLayer::GodeModeListener& panel) {
    // Tested before the director, because a level paused behind the panel would otherwise be taken
    // for one under the pause menu.
    if (panelState == 1) {
        panel.onResumeGodMode();
        panelState = 0;
    } else if (engine::Director::getInstance()->isPaused()) {
        pauseMenu.onResume();
    } else {
        pauseMenu.onPause();
    }
}

}  // namespace LevelPause
