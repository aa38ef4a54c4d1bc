#pragma once
// Background music and sound effects for the game.
//
// One piece of music at a time (playing another replaces it); any number of effects, each play
// returning its own id. A file that cannot be loaded is silent, with one log line per file.
// The backend is chosen by the host or a test (setBackend); by default SDL_mixer, which falls back
// to silence (one log line) when no audio device can be opened.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
  public:
    // A part of the engine context, made on first use.
    static AudioEngine* getInstance();
    // Stops everything, closes the backend and deletes the instance; the next getInstance() starts
    // afresh. The context's shutdown does the same.
    static void end();

    // Replaces the backend (the old one is closed). Volumes carry over to the new one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return m_backend.get(); }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // True while music plays (not paused, not stopped).
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);  // clamped to 0..1

    void preloadEffect(const std::string& path);
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);  // clamped to 0..1
    void unloadEffect(const std::string& path);

  private:
    friend class EngineContext;
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    AudioBackend& backend();

    std::unique_ptr<AudioBackend> m_backend;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace engine
