#pragma once
// A silent backend that writes every call down as one line of text, so tests can check what the
// game played, e.g. "playEffect Common/Sound/sfx/Button.wav loop=0 -> 3". It keeps just enough
// state to answer isBackgroundMusicPlaying() the way a real device would.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
  public:
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // Calls whose text starts with the prefix.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& path) override;

  private:
    void record(std::string line) { m_calls.push_back(std::move(line)); }

    std::vector<std::string> m_calls;
    bool m_musicLoaded = false;
    bool m_musicPaused = false;
    unsigned m_nextEffectId = 1;
};

}  // namespace engine
