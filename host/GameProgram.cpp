/*
 * Connects the command line to the program that runs: it registers the game's own options, picks
 * the game or the test scene, and installs the local services at launch. addGameOptions must run
 * before parsing, while makeApplication and ServicesHook take the parsed result. Without the
 * game's header in the build, its options are absent and the test scene is what runs.
 */
#include "host/GameProgram.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "host/HostCalls.h"
#include "host/TestScene.h"

#if __has_include("Classes/AppDelegate.h")
#include "Classes/AppDelegate.h"
#define QUIBS_HAS_GAME 1
#endif

namespace host {

void addGameOptions(bool& signedIn) {
    // The table keeps a reference to signedIn, so that variable must outlive parsing.
    addHostOption({"--signed-in", "", "the games service answers that the player is signed in",
                   [&signedIn](Options&, const std::string&) {
                       signedIn = true;
                       return std::string();
                   }});
#ifdef QUIBS_HAS_GAME
    addHostOption({"--level", "N",
                   "start straight in level N (1-100, over all worlds; 81-100 the tilt world)",
                   [](Options&, const std::string& value) {
                       char* end = nullptr;
                       const long level = std::strtol(value.c_str(), &end, 10);
                       // For 12x, end stops at x and the value is refused. Empty text needs its
                       // own test, since end then also points at the terminator. The range test
                       // comes before setStartLevel, so that sees only 1 to 100.
                       if (value.empty() || *end != '\0' || level < 1 || level > 100 ||
                           !AppDelegate::setStartLevel(static_cast<int>(level)))
                           return "--level needs a level number 1..100, not \"" + value + "\"";
                       return std::string();
                   }});
    addHostOption({"--scene", "NAME",
                   "start straight in a screen no menu leads to: friends (the social login's scores)",
                   [](Options&, const std::string& value) {
                       if (!AppDelegate::setStartScene(value))
                           return "--scene knows only friends, not \"" + value + "\"";
                       return std::string();
                   }});
#endif
}

std::unique_ptr<engine::Application> makeApplication(const Options& options) {
#ifdef QUIBS_HAS_GAME
    if (!options.testScene)
        return std::make_unique<AppDelegate>();
#else
    (void)options;
#endif
    return std::make_unique<TestSceneApplication>();
}

ServicesHook::ServicesHook(bool signedIn, const Options& options)
    : m_signedIn(signedIn),
      m_replayDirectory(options.replayFile.empty()
                            ? std::string()
                            : std::filesystem::path(options.replayFile).parent_path().string()) {}

ServicesHook::~ServicesHook() {
    // The handler captures this, so it goes before m_services is destroyed.
    setHostCallHandler({});
}

void ServicesHook::hostWillLaunch() {
    m_services =
        std::make_unique<LocalServices>(engine::FileUtils::getInstance().getWritablePath(), m_signedIn);
    m_services->install();
    setHostCallHandler([this](const std::string& name, const std::vector<std::string>& args) {
        return m_services->handleReplayCommand(name, args, m_replayDirectory);
    });
}

}  // namespace host
