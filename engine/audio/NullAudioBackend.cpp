/*
 * Each call becomes one line of text appended to a shared list in call order, so the list is a
 * transcript that callsStartingWith can search. Beside it, two flags follow the music calls and
 * together decide whether music counts as playing. No path is opened or checked, so a missing file
 * is recorded just like a present one.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cstdio>

namespace engine {

namespace {
// snprintf cuts the text to 63 characters plus the terminator, so a long call name cannot overrun
// the buffer. A volume of 0.5 is written as "setEffectsVolume 0.50".
std::string withVolume(const char* call, float volume) {
    char text[64];
    snprintf(text, sizeof text, "%s %.2f", call, static_cast<double>(volume));
    return text;
}
std::string withLoop(const char* call, const std::string& path, bool loop) {
    return std::string(call) + " " + path + (loop ? " loop=1" : " loop=0");
}
}  // namespace

std::vector<std::string> NullAudioBackend::callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& call : m_calls) {
        // A call shorter than the prefix does not match, and an empty prefix matches every line.
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    }
    return found;
}

void NullAudioBackend::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic " + path);
}

void NullAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    record(withLoop("playBackgroundMusic", path, loop));
    m_musicLoaded = true;
    m_musicPaused = false;
}

void NullAudioBackend::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Pausing takes hold only while music is loaded; after a stop the flag stays false.
    m_musicPaused = m_musicLoaded;
}

void NullAudioBackend::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    m_musicPaused = false;
}

void NullAudioBackend::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    m_musicLoaded = false;
    m_musicPaused = false;
}

bool NullAudioBackend::isBackgroundMusicPlaying() const {
    return m_musicLoaded && !m_musicPaused;
}

void NullAudioBackend::setBackgroundMusicVolume(float volume) {
    record(withVolume("setBackgroundMusicVolume", volume));
}

void NullAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect " + path);
}

unsigned NullAudioBackend::playEffect(const std::string& path, bool loop) {
    // Ids start at 1 and clearCalls() does not reset them, so they keep rising across the steps of
    // a test.
    const unsigned id = m_nextEffectId++;
    record(withLoop("playEffect", path, loop) + " -> " + std::to_string(id));
    return id;
}

void NullAudioBackend::stopEffect(unsigned id) {
    record("stopEffect " + std::to_string(id));
}
void NullAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
}
void NullAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
}
void NullAudioBackend::stopAllEffects() {
    record("stopAllEffects");
}
void NullAudioBackend::setEffectsVolume(float volume) {
    record(withVolume("setEffectsVolume", volume));
}
void NullAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect " + path);
}

}  // namespace engine
