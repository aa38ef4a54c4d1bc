/*
 * Forwards music and effect calls to one replaceable backend, creating the SDL_mixer one when a
 * call needs a backend and none is set. The engine itself keeps only the two volumes, clamped, so
 * that a backend set later starts with the current ones. The instance belongs to the
 * EngineContext, which creates and ends it.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/EngineContext.h"

namespace engine {

namespace {
// NaN would pass std::clamp untouched (every comparison with it is false): it reads as silence.
float clampVolume(float volume) {
    // Infinities need no test of their own: clamp turns them into 1 and 0.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    return &EngineContext::getInstance().part<AudioEngine>(EnginePart::Audio);
}

void AudioEngine::end() {
    // Without this test, getInstance() would be called on a context that does not exist, merely to
    // end its audio part.
    if (EngineContext::hasInstance())
        EngineContext::getInstance().end(EnginePart::Audio);
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() {
    // Uses m_backend directly, since backend() would create one during destruction.
    if (m_backend) {
        m_backend->stopAllEffects();
        m_backend->stopBackgroundMusic();
    }
}

// Takes ownership. The old backend is silenced before the assignment destroys it. Null is allowed:
// the next call that goes through backend() then creates the default one.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (m_backend) {
        m_backend->stopAllEffects();
        m_backend->stopBackgroundMusic();
    }
    m_backend = std::move(backend);
    if (m_backend) {
        // A new backend knows nothing of earlier volume calls, so both stored values are handed
        // over before it plays anything.
        m_backend->setBackgroundMusicVolume(m_musicVolume);
        m_backend->setEffectsVolume(m_effectsVolume);
    }
}

// The SDL_mixer backend opens the device on first use, not at start-up: a test or host that
// picks another backend first never touches the audio device.
AudioBackend& AudioEngine::backend() {
    if (!m_backend)
        setBackend(std::make_unique<SdlMixerAudioBackend>());
    return *m_backend;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    backend().preloadBackgroundMusic(path);
}
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    backend().playBackgroundMusic(path, loop);
}
void AudioEngine::pauseBackgroundMusic() {
    backend().pauseBackgroundMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend().resumeBackgroundMusic();
}
void AudioEngine::stopBackgroundMusic() {
    backend().stopBackgroundMusic();
}
// Asks without creating a backend: if there is none, nothing can be playing, and a mere query does
// not open the device.
bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_backend && m_backend->isBackgroundMusicPlaying();
}
void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored before backend() is called, so a backend created by this very call already receives
    // the new value from setBackend.
    m_musicVolume = clampVolume(volume);
    backend().setBackgroundMusicVolume(m_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& path) {
    backend().preloadEffect(path);
}
// The id comes from the current backend and is what stopEffect expects; 0 means nothing was
// started.
unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    return backend().playEffect(path, loop);
}
void AudioEngine::stopEffect(unsigned id) {
    backend().stopEffect(id);
}
void AudioEngine::pauseAllEffects() {
    backend().pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend().resumeAllEffects();
}
void AudioEngine::stopAllEffects() {
    backend().stopAllEffects();
}
void AudioEngine::setEffectsVolume(float volume) {
    // The clamped value is what gets stored and sent, so 1.5 reaches the backend as 1, now and
    // after a backend change.
    m_effectsVolume = clampVolume(volume);
    backend().setEffectsVolume(m_effectsVolume);
}
void AudioEngine::unloadEffect(const std::string& path) {
    backend().unloadEffect(path);
}

}  // namespace engine
