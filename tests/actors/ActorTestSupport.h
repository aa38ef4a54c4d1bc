/*
 * Gives each actor test a private, disposable world. SetUp writes the same clip text to every
 * listed path under a new temporary directory, points the shared FileUtils there, and installs the
 * audio backend and the host runtime that record calls. A test then puts nodes in the running tree
 * with add(), steps frames, and reads log, hostCalls and audio. TearDown lets the engine shut down
 * first, then puts the shared settings back and deletes the directory.
 */
#pragma once
// Frame-level fixture for the actor nodes: a resource root of its own where every clip the actors
// load exists (one small clip holding every section they play: 10 frames at 10 fps, 1 s at speed
// 1), the recording audio backend, and a host that records the advertisement requests.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Services/NativeHostRuntime.h"
#include "Services/SocialPluginManager.h"
#include "anim/AnimTestSupport.h"
#include "core_node/FrameTest.h"
#include "engine/anim/ClipCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/FileUtils.h"

namespace actortest {

// Paths are relative to the resource root and must match what the nodes ask for letter by letter,
// spaces included. A node that loads a new clip needs its path here, or it gets a player without a
// clip.
inline const std::vector<std::string>& actorClipFiles() {
    static const std::vector<std::string> files = {
        "Common/SAMFILES/Eye_Ball_Blinks_Respawn/Eye_Ball_Blinks_02.sam",
        "Common/SAMFILES/Zeve_Character/Zeve_Character_Anim.sam",
        "Common/SAMFILES/Dizu/Dizu_Character_Anim.sam",
        "Common/SAMFILES/Rudo/Zezi_Character_Anim_V04.sam",
        "Common/SAMFILES/stars/Star_Anim_V03.sam",
        "Common/SAMFILES/Saw_Creature/Saw_Character_V02.sam",
        "Common/SAMFILES/saw.sam",
        "Common/SAMFILES/All_Grass/All_Grass.sam",
        "Common/SAMFILES/Shell_Anim_1/Shell_Anim_1.sam",
        "Common/SAMFILES/Shell_Anim_3/Shell_Anim_3.sam",
        "Common/SAMFILES/Impact/Impact_Anim_V01.sam",
        "Common/SAMFILES/Beads/Beads.sam",
        "Common/SAMFILES/Rope_Creature/Rope_Eyeblink_V03.sam",
        "Common/SAMFILES/Eye_Platform.sam",
        "Common/SAMFILES/All_Teleports/All_Teleports.sam",
        "Common/SAMFILES/GodGlow/God_Glow_Export.sam",
        "Common/SAMFILES/Powerups/Powerups_export_01.sam",
        "Common/SAMFILES/Quibs_SAM/Quibs_Eyeblink_03.sam",
        "Common/SAMFILES/ResultScreenPaper/Result Screen_new_Export.sam",
    };
    return files;
}

// Builds the JSON of the one clip. All sections cover the same frames 0 to 9, so each lasts 10 /
// 10 = 1 s at speed 1 and 2 s at speed 0.5; the frame counts in the tests rest on this.
inline std::string actorClipText() {
    static const char* const sections[] = {"Yellow_Respawn", "Red_Respawn",
                                           "Green_Respawn",  "Yellow_Eye",
                                           "Red_Eye",        "Green_Eye",
                                           "Zeve_Idle",      "Zeve_Happy",
                                           "Zeve_Cry",       "Dizu_Idle",
                                           "Rudo_Idle",      "idle",
                                           "blast",          "Saw_Idle",
                                           "Saw_Anim",       "saw_rotation",
                                           "grass_01",       "grass_02",
                                           "grass_03",       "Shell_01_Idle",
                                           "Shell_01_Open",  "Shell_03_Idle",
                                           "Shell_03_Open",  "Impact",
                                           "Eyeblink",       "Eye",
                                           "Idle",           "N_idle_1",
                                           "N_out_1",        "S_idle_1",
                                           "S_out_1",        "N_idle_2",
                                           "N_out_2",        "S_idle_2",
                                           "S_out_2",        "God_Glow",
                                           "Yellow_Pwr_up",  "Quibs_Title_Blink",
                                           "Papers_Fall"};
    std::string text = R"({"sam": 1, "fps": 10, "length": 10, "sections": [)";
    for (size_t i = 0; i < std::size(sections); ++i) {
        // The separator goes before each entry but the first, since JSON allows no trailing comma.
        if (i)
            text += ", ";
        text += std::string(R"({"name": ")") + sections[i] + R"(", "start": 0, "end": 9})";
    }
    return text + "]}";
}

// The engine objects used here are shared by the whole process, so whatever SetUp replaces in them
// has to be put back or cleared in TearDown.
class ActorTest : public engine::testing::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/quibs_actors_XXXXXX";
        m_root_dir = mkdtemp(pattern);
        const std::string text = actorClipText();
        for (const std::string& file : actorClipFiles()) {
            const std::filesystem::path path = std::filesystem::path(m_root_dir) / file;
            // Opening a stream does not create missing directories, so the parents have to exist
            // first.
            std::filesystem::create_directories(path.parent_path());
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before any node reads it.
            std::ofstream(path) << text;
        }
        engine::FileUtils& files = engine::FileUtils::getInstance();
        // Both settings must be read before they are replaced below; TearDown restores them from
        // these copies.
        m_previousRoot = files.getResourceRoot();
        m_previousSearchPaths = files.getSearchPaths();
        files.setSearchPaths({});
        // The root is set with a trailing slash, while m_root_dir is kept without one for building
        // paths and for remove_all.
        files.setResourceRoot(m_root_dir + "/");

        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer is taken before the move, which leaves backend empty. The audio engine
        // owns the object from then on.
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));

        for (const char* name : {"showNormalAd", "cacheNormalAd"}) {
            // The signature describes one string argument and no result. The lambda may keep the
            // name pointer because it refers to a string literal, which outlives the loop.
            host.registerMethod(
                SocialPluginManager::kHostClassPath, name, "(Ljava/lang/String;)V",
                [this, name](const std::vector<HostValue>& args) {
                    // An argument that is not a string is recorded as empty text instead of
                    // throwing. A call with "Game Screen" becomes "showNormalAd(Game Screen)".
                    const auto* argText = std::get_if<std::string>(&args.at(0));
                    hostCalls.push_back(std::string(name) + "(" + (argText ? *argText : "") + ")");
                    return HostValue();
                });
        }
        // The manager is handed a pointer to a member of this fixture, so TearDown must clear it
        // before the fixture is destroyed.
        SocialPluginManager::setHostRuntime(&host);
    }

    // The base comes first, so nodes and clips go while the host and the files are still in place.
    // The directory is deleted last, once the resource root no longer points at it.
    void TearDown() override {
        FrameTest::TearDown();  // the engine context's shutdown: clips and audio go too
        SocialPluginManager::setHostRuntime(nullptr);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(m_previousRoot);
        files.setSearchPaths(m_previousSearchPaths);
        std::filesystem::remove_all(m_root_dir);
    }

    // The node, added to the running root.
    template <class T>
    T* add(T* node) {
        // Returning the node with its own type lets a test create, add and keep it in one
        // expression, as in add(StarAnimNode::create()).
        addNode(node);
        return node;
    }

    // Resolves against the root in force at the time of the call, so it is of use only inside a
    // test, after SetUp has set the temporary root.
    static std::string fullPath(const std::string& file) {
        return engine::FileUtils::getInstance().fullPathForFilename(file);
    }

    testkit::LogCapture log;
    NativeHostRuntime host;
    // In the order the calls were made, each as name(argument).
    std::vector<std::string> hostCalls;
    // Not owned; do not use it once FrameTest::TearDown has run.
    engine::NullAudioBackend* audio = nullptr;

  private:
    std::string m_root_dir;
    std::string m_previousRoot;
    std::vector<std::string> m_previousSearchPaths;
};

}  // namespace actortest
