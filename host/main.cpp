// quibs: the desktop program. Reads the command line, starts the host with the local services and
// runs the game's application object (or the host's test scene, with --test-scene).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "host/CommandLine.h"
#include "host/DataFolderLock.h"
#include "host/Host.h"
#include "host/HostCalls.h"
#include "host/TestScene.h"
#include "host/services/LocalServices.h"

#if __has_include("Classes/AppDelegate.h")
#include "Classes/AppDelegate.h"
#define QUIBS_HAS_GAME 1
#endif

namespace {

// Brings the local services up once the data directory is known and flushes their store when the
// host says so; replay lines "FRAME host ..." go to them.
class ServicesHook : public host::HostListener {
  public:
    ServicesHook(bool signedIn, std::string replayDirectory)
        : m_signedIn(signedIn), m_replayDirectory(std::move(replayDirectory)) {}
    ~ServicesHook() override { host::setHostCallHandler({}); }

    void hostWillLaunch() override {
        m_services = std::make_unique<host::LocalServices>(engine::FileUtils::getInstance().getWritablePath(),
                                                           m_signedIn);
        m_services->install();
        host::setHostCallHandler([this](const std::string& name, const std::vector<std::string>& args) {
            return m_services->handleReplayCommand(name, args, m_replayDirectory);
        });
    }
    void hostFrameDidEnd(uint64_t) override { m_services->endOfFrame(); }
    void hostDidEnterBackground() override { m_services->onEnterBackground(); }
    void hostWillExit() override { m_services->onExit(); }

  private:
    bool m_signedIn;
    std::string m_replayDirectory;
    std::unique_ptr<host::LocalServices> m_services;
};

}  // namespace

int main(int argc, char** argv) {
    bool signedIn = false;
    host::addHostOption({"--signed-in", "", "the games service answers that the player is signed in",
                         [&signedIn](host::Options&, const std::string&) {
                             signedIn = true;
                             return std::string();
                         }});
#ifdef QUIBS_HAS_GAME
    host::addHostOption({"--level", "N",
                         "start straight in level N (1-100, over all worlds; 81-100 the tilt world)",
                         [](host::Options&, const std::string& value) {
                             char* end = nullptr;
                             const long level = std::strtol(value.c_str(), &end, 10);
                             if (value.empty() || *end != '\0' || level < 1 || level > 100 ||
                                 !AppDelegate::setStartLevel(static_cast<int>(level)))
                                 return "--level needs a level number 1..100, not \"" + value + "\"";
                             return std::string();
                         }});
    host::addHostOption({"--scene", "NAME",
                         "start straight in a screen no menu leads to: friends (the social login's scores)",
                         [](host::Options&, const std::string& value) {
                             if (!AppDelegate::setStartScene(value))
                                 return "--scene knows only friends, not \"" + value + "\"";
                             return std::string();
                         }});
#endif
    host::Options options;
    const host::ParseResult parsed =
        host::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!parsed.run) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        if (parsed.exitCode != 0)
            std::fputc('\n', stderr);
        return parsed.exitCode;
    }

    std::unique_ptr<engine::Application> application;
#ifdef QUIBS_HAS_GAME
    if (!options.testScene)
        application = std::make_unique<AppDelegate>();
#endif
    if (!application)
        application = std::make_unique<host::TestSceneApplication>();

    const std::string replayDirectory =
        options.replayFile.empty() ? std::string()
                                   : std::filesystem::path(options.replayFile).parent_path().string();
    // One copy per data folder: a second one would overwrite the first one's saves.
    const std::string dataDir =
        options.dataDir.empty() ? engine::FileUtils::getInstance().getWritablePath() : options.dataDir;
    engine::FileUtils::createDirectories(dataDir);
    host::DataFolderLock dataLock;
    if (const std::string error = dataLock.acquire(dataDir); !error.empty()) {
        std::fprintf(stderr, "quibs: %s\n", error.c_str());
        return 2;
    }
    ServicesHook services(signedIn, replayDirectory);
    host::Host program(options);
    program.addListener(&services);
    if (const int code = program.start(*application))
        return code;
    const int code = program.run();
    application.reset();
    // The host has quit the subsystems it started; this also ends what SDL started for itself.
    SDL_Quit();
    return code;
}
