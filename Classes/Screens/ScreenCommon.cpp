/*
 * Starts the menu track only in silence, so music already playing is neither cut nor restarted.
 */
#include "Screens/ScreenCommon.h"

#include "engine/audio/AudioEngine.h"

namespace ScreenCommon {

void playMenuMusicIfSilent() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (!audio->isBackgroundMusicPlaying())
        audio->playBackgroundMusic("Common/Music/MMM.ogg", true);
}

}  // namespace ScreenCommon
