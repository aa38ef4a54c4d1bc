#pragma once
// Plays through SDL2_mixer (any SDL audio driver, the dummy one included). Names are resolved
// through FileUtils. When the device cannot be opened, every call is silent.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
  public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;

    bool isOpen() const { return m_open; }
    // Whether the effect with this id is still sounding (for tests and diagnostics).
    bool isEffectPlaying(unsigned id) const;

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
    static constexpr int kChannels = 32;
    static constexpr int kSamples = 1024;             // per buffer, at 44.1 kHz: 23 ms
    static constexpr int kSilentDriverSamples = 256;  // the dummy driver's: 6 ms

    _Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path);
    // A file that did not load is logged once and never read again (until unloadEffect).
    void markBroken(const std::string& path, const char* what);
    int channelOf(unsigned id) const;  // -1 when the id no longer owns a channel

    bool m_open = false;
    _Mix_Music* m_music = nullptr;
    std::string m_musicPath;
    std::map<std::string, Mix_Chunk*> m_effects;
    std::set<std::string> m_broken;
    std::vector<unsigned> m_channelOwner;  // effect id last started on each channel
    unsigned m_nextEffectId = 1;
    int m_effectsVolume = 128;
};

}  // namespace engine
