/*
 * Checks the audio layer at two levels. The first fixture puts a recording backend into the
 * AudioEngine singleton and compares the calls that reach it, so no sound file is needed; the
 * second drives the SDL_mixer backend directly with fixture files and watches the captured log.
 * The last test lets the singleton pick its own backend. Tests that touch the singleton finish
 * with AudioEngine::end(), so volumes and backend don't leak into the next one.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

using engine::AudioEngine;
using Calls = std::vector<std::string>;

namespace {

// Without QUIBS_FIXTURES the path is relative, so the tests then have to be started from the
// folder that contains tests/fixtures.
std::string fixture(const std::string& name) {
    const char* dir = std::getenv("QUIBS_FIXTURES");
    return std::string(dir ? dir : "tests/fixtures") + "/" + name;
}

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer is taken before the move, as the unique_ptr is empty afterwards. The
        // engine owns the backend from then on.
        recorder = backend.get();
        AudioEngine::getInstance()->setBackend(std::move(backend));
        recorder->clearCalls();  // the volumes handed over on setBackend
    }
    void TearDown() override { AudioEngine::end(); }
    // Not owned: usable only while the engine holds this backend, so not after end() or another
    // setBackend().
    engine::NullAudioBackend* recorder = nullptr;
};

TEST_F(AudioEngineTest, NullBackendRecordsEveryCallInOrder) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadBackgroundMusic("Common/Music/MMM.ogg");
    // Music called without a loop argument is recorded as loop=1, while the effect below comes out
    // as loop=0: the two defaults differ.
    audio->playBackgroundMusic("Common/Music/MMM.ogg");
    audio->preloadEffect("Common/Sound/sfx/Button.wav");
    const unsigned first = audio->playEffect("Common/Sound/sfx/Button.wav");
    const unsigned looped = audio->playEffect("Common/Sound/sfx/GodMode.ogg", true);
    audio->stopEffect(looped);
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    audio->unloadEffect("Common/Sound/sfx/Button.wav");
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, looped);
    // The whole list is compared, so an extra, lost or reordered call fails. The effect ids are
    // taken from the return values, which leaves the backend free to number them as it likes.
    EXPECT_EQ(
        recorder->calls(),
        (Calls{"preloadBackgroundMusic Common/Music/MMM.ogg",
               "playBackgroundMusic Common/Music/MMM.ogg loop=1", "preloadEffect Common/Sound/sfx/Button.wav",
               "playEffect Common/Sound/sfx/Button.wav loop=0 -> " + std::to_string(first),
               "playEffect Common/Sound/sfx/GodMode.ogg loop=1 -> " + std::to_string(looped),
               "stopEffect " + std::to_string(looped), "pauseBackgroundMusic", "pauseAllEffects",
               "resumeBackgroundMusic", "resumeAllEffects", "stopAllEffects", "stopBackgroundMusic",
               "unloadEffect Common/Sound/sfx/Button.wav"}));
    // The match is on the start of the call, so "preloadEffect" isn't counted and two remain.
    EXPECT_EQ(recorder->callsStartingWith("playEffect").size(), 2u);
}

TEST_F(AudioEngineTest, MusicIsPlayingOnlyBetweenPlayAndPauseOrStop) {
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();  // nothing loaded: still not playing after a resume
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("m.ogg");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Unlike the resume at the top of the test, this one has paused music to return to, so the
    // flag comes back.
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndCarriedToANewBackend) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(1.5f);
    audio->setEffectsVolume(-0.2f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    audio->setBackgroundMusicVolume(0.25f);
    // Clamping to the range 0 to 1 happens before the backend is told: 1.5 arrives as 1.00 and
    // -0.2 as 0.00.
    EXPECT_EQ(recorder->calls(), (Calls{"setBackgroundMusicVolume 1.00", "setEffectsVolume 0.00",
                                        "setBackgroundMusicVolume 0.25"}));

    auto next = std::make_unique<engine::NullAudioBackend>();
    engine::NullAudioBackend* nextRecorder = next.get();
    // The handover sends the current volumes, music first, and only the latest values: 0.25, not
    // the earlier 1.00. From here on the test reads nextRecorder and leaves recorder alone.
    audio->setBackend(std::move(next));
    EXPECT_EQ(nextRecorder->calls(), (Calls{"setBackgroundMusicVolume 0.25", "setEffectsVolume 0.00"}));
}

// The real backend on SDL's dummy driver (set for every test run).
class SdlMixerBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = std::make_unique<engine::SdlMixerAudioBackend>();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a device
        // that didn't open.
        ASSERT_TRUE(backend->isOpen()) << "SDL_AUDIODRIVER=dummy should always open";
    }
    // Closes the backend while capture is still alive. Members are destroyed in reverse order, so
    // without the reset capture would go first and anything logged on closing would escape it.
    void TearDown() override { backend.reset(); }
    std::unique_ptr<engine::SdlMixerAudioBackend> backend;
    testkit::LogCapture capture;
};

TEST_F(SdlMixerBackendTest, PlaysAndStopsAWavEffect) {
    const std::string beep = fixture("audio/beep.wav");
    backend->preloadEffect(beep);
    const unsigned once = backend->playEffect(beep, false);
    const unsigned looped = backend->playEffect(beep, true);
    // Zero is the id of a play that failed, so a real one must differ from it.
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    EXPECT_NE(once, looped);
    // Asked of the looping effect, since the one-shot could run out by itself at any moment.
    EXPECT_TRUE(backend->isEffectPlaying(looped));
    backend->pauseAllEffects();
    backend->resumeAllEffects();
    backend->stopEffect(looped);
    EXPECT_FALSE(backend->isEffectPlaying(looped));
    backend->stopAllEffects();
    // Holds whether the one-shot was stopped here or had already ended.
    EXPECT_FALSE(backend->isEffectPlaying(once));
    backend->unloadEffect(beep);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SdlMixerBackendTest, PlaysPausesAndStopsMusic) {
    backend->setBackgroundMusicVolume(0.5f);
    backend->playBackgroundMusic(fixture("audio/beep.wav"), true);
    EXPECT_TRUE(backend->isBackgroundMusicPlaying());
    backend->pauseBackgroundMusic();
    EXPECT_FALSE(backend->isBackgroundMusicPlaying());
    backend->resumeBackgroundMusic();
    EXPECT_TRUE(backend->isBackgroundMusicPlaying());
    backend->stopBackgroundMusic();
    EXPECT_FALSE(backend->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerBackendTest, MissingFilesAreSilentWithOneLogLineEach) {
    // Four failed plays must give two log lines, one per file; asking for the same effect with
    // another loop flag adds none. Stopping id 0, which a failed play returns, must be silent too.
    EXPECT_EQ(backend->playEffect("no/such/sound.wav", false), 0u);
    EXPECT_EQ(backend->playEffect("no/such/sound.wav", true), 0u);
    backend->stopEffect(0);
    backend->playBackgroundMusic("no/such/music.ogg", true);
    backend->playBackgroundMusic("no/such/music.ogg", true);
    EXPECT_FALSE(backend->isBackgroundMusicPlaying());
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_NE(capture.lines()[0].find("no/such/sound.wav"), std::string::npos);
    EXPECT_NE(capture.lines()[1].find("no/such/music.ogg"), std::string::npos);
}

// A sound that is no sound is read once: later plays are silent without reading it again, even
// once the file is mended, until it is unloaded.
TEST_F(SdlMixerBackendTest, ABrokenSoundIsReadOnce) {
    testkit::ScratchDir dir;
    const std::string path = dir.file("sound.wav");
    dir.write("sound.wav", "RIFF? not a sound");
    EXPECT_EQ(backend->playEffect(path, false), 0u);
    // The path now holds a good sound, so the 0 expected next can only come from the remembered
    // failure, and the single log line shows that the file wasn't tried again.
    dir.write("sound.wav", testkit::readFile(fixture("audio/beep.wav")));
    EXPECT_EQ(backend->playEffect(path, false), 0u);
    EXPECT_EQ(capture.lines().size(), 1u);
    // Unloading forgets the failure as well, so the next play reads the mended file and gets a
    // real id.
    backend->unloadEffect(path);
    EXPECT_NE(backend->playEffect(path, false), 0u);
}

TEST(AudioEngineDefault, UsesSdlMixerUntilTheHostChoosesAnother) {
    // This first play is what brings in the default backend: the fresh engine further down, which
    // has played nothing, still has none.
    AudioEngine::getInstance()->playEffect(fixture("audio/beep.wav"));
    EXPECT_NE(dynamic_cast<engine::SdlMixerAudioBackend*>(AudioEngine::getInstance()->getBackend()), nullptr);
    AudioEngine::end();
    EXPECT_EQ(AudioEngine::getInstance()->getBackend(), nullptr);  // a fresh engine after end()
    // The getInstance() call just above made a new engine, so it has to be ended as well.
    AudioEngine::end();
}

}  // namespace
