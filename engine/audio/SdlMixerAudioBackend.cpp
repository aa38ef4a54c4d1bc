/*
 * Files are loaded on first request, kept, and played through one music slot and a fixed set of
 * effect channels. The loaders are the gate: they return null when the device is closed or the
 * file is marked broken, and the play calls then do nothing. Each started effect gets an id
 * written against its channel, and later calls find the channel through that id. The remaining
 * device calls check m_open first, so a failed constructor leaves an object that can still be
 * called.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AlsaMessages.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
int toMixerVolume(float volume) {
    // Written as a negated test because every comparison with NaN is false; NaN would otherwise
    // reach the cast to int, which is undefined for it.
    if (!(volume > 0.0f))  // NaN too
        return 0;
    return volume >= 1.0f ? MIX_MAX_VOLUME : static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    // ALSA's own lines (no sound card, say) go to the log; the console keeps to the summary below.
    routeAlsaMessagesToLog(true);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no audio device (%s); sounds are silent", SDL_GetError());
        return;
    }
    // SDL waits two buffers for the sound to drain when the device closes; the dummy driver plays to
    // nobody, so a short buffer there keeps the end of a headless run from waiting for nothing.
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool silentDriver = driver && std::string(driver) == "dummy";
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, silentDriver ? kSilentDriverSamples : kSamples) != 0) {
        log("Audio: no audio device (%s); sounds are silent", Mix_GetError());
        // Balances the successful SDL_InitSubSystem above; the destructor skips its own call
        // because m_open is still false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    // Zero means no effect has started on the channel yet; real ids begin at 1.
    m_channelOwner.assign(kChannels, 0);
    m_open = true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (m_open) {
        // Playback stops before its data is freed, and the data is freed while the mixer is still
        // open.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (m_music)
            Mix_FreeMusic(m_music);
        for (auto& [path, chunk] : m_effects)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Outside the m_open test, since the constructor turned the routing on before anything could
    // fail.
    routeAlsaMessagesToLog(false);
}

void SdlMixerAudioBackend::markBroken(const std::string& path, const char* what) {
    // insert tells whether the path is new, which limits the log to one line per path. Music and
    // effects share the set, so a path that failed as one is refused as the other too.
    if (m_broken.insert(path).second)
        log("Audio: cannot load %s \"%s\" (%s)", what, path.c_str(), Mix_GetError());
}

Mix_Music* SdlMixerAudioBackend::loadMusic(const std::string& path) {
    if (!m_open)
        return nullptr;
    // The current track is reused, so a preload followed by a play reads the file once.
    if (m_music && m_musicPath == path)
        return m_music;
    if (m_broken.count(path))
        return nullptr;
    // The new track is loaded before the old one is let go, so a failed load leaves the current
    // music playing.
    Mix_Music* music = Mix_LoadMUS(FileUtils::getInstance().fullPathForFilename(path).c_str());
    if (!music) {
        markBroken(path, "music");
        return nullptr;
    }
    // There is one music slot, so loading a different track ends the current one, even when the
    // request is only a preload.
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
    }
    m_music = music;
    m_musicPath = path;
    return music;
}

void SdlMixerAudioBackend::preloadBackgroundMusic(const std::string& path) {
    loadMusic(path);
}

void SdlMixerAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* music = loadMusic(path);
    if (!music)
        return;
    Mix_HaltMusic();
    // The music count is the number of plays, so once is 1; the count for effects is of extra
    // repeats, so once is 0 there. In both, -1 repeats without end.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        log("Audio: cannot play music \"%s\" (%s)", path.c_str(), Mix_GetError());
}

void SdlMixerAudioBackend::pauseBackgroundMusic() {
    if (m_open)
        Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeBackgroundMusic() {
    if (m_open)
        Mix_ResumeMusic();
}

void SdlMixerAudioBackend::stopBackgroundMusic() {
    if (m_open)
        Mix_HaltMusic();
}

bool SdlMixerAudioBackend::isBackgroundMusicPlaying() const {
    // SDL_mixer still reports paused music as playing, hence the separate pause test.
    return m_open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioBackend::setBackgroundMusicVolume(float volume) {
    if (m_open)
        Mix_VolumeMusic(toMixerVolume(volume));
}

Mix_Chunk* SdlMixerAudioBackend::loadEffect(const std::string& path) {
    if (!m_open)
        return nullptr;
    auto found = m_effects.find(path);
    if (found != m_effects.end())
        return found->second;
    if (m_broken.count(path))
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(FileUtils::getInstance().fullPathForFilename(path).c_str());
    if (!chunk) {
        markBroken(path, "sound");
        return nullptr;
    }
    m_effects[path] = chunk;
    return chunk;
}

void SdlMixerAudioBackend::preloadEffect(const std::string& path) {
    loadEffect(path);
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk)
        return 0;
    // Channel -1 asks the mixer for the first free one.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels)
        return 0;  // every channel busy: the effect is dropped
    Mix_Volume(channel, m_effectsVolume);
    const unsigned id = m_nextEffectId++;
    // Overwriting the owner retires the older id: if effect 9 takes the channel of effect 5,
    // channelOf(5) gives -1 and stopEffect(5) cannot cut off 9.
    m_channelOwner[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlMixerAudioBackend::channelOf(unsigned id) const {
    // Zero is the id of an effect that did not start, and also the mark of an unused channel;
    // without this test it would match such a channel.
    if (id == 0)
        return -1;
    for (size_t channel = 0; channel < m_channelOwner.size(); ++channel) {
        if (m_channelOwner[channel] == id)
            return static_cast<int>(channel);
    }
    return -1;
}

bool SdlMixerAudioBackend::isEffectPlaying(unsigned id) const {
    const int channel = channelOf(id);
    // An id keeps its channel after the sound has ended, so ownership alone does not prove that it
    // still plays.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    // A channel that has moved on to a later effect is left alone.
    const int channel = channelOf(id);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlMixerAudioBackend::pauseAllEffects() {
    if (m_open)
        Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
    if (m_open)
        Mix_Resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (m_open)
        Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    // Kept even when no device is open; playEffect applies it to each channel it starts.
    m_effectsVolume = toMixerVolume(volume);
    if (m_open)
        Mix_Volume(-1, m_effectsVolume);
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
    // Done before the lookup, because a file that failed to load has no entry in m_effects. The
    // next request reads the file again.
    m_broken.erase(path);
    auto found = m_effects.find(path);
    if (found == m_effects.end())
        return;
    Mix_FreeChunk(found->second);  // halts the channels still playing it
    m_effects.erase(found);
}

}  // namespace engine
