// quibs: the desktop program. Reads the command line, starts the host with the local services and
// runs the game's application object (or the host's test scene, with --test-scene).
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "host/CommandLine.h"
#include "host/DataFolderLock.h"
#include "host/GameProgram.h"
#include "host/Host.h"

int main(int argc, char** argv) {
    bool signedIn = false;
    host::addGameOptions(signedIn);
    host::Options options;
    const host::ParseResult parsed =
        host::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!parsed.run) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        if (parsed.exitCode != 0)
            std::fputc('\n', stderr);
        return parsed.exitCode;
    }

    std::unique_ptr<engine::Application> application = host::makeApplication(options);
    // One copy per data folder: a second one would overwrite the first one's saves.
    const std::string dataDir =
        options.dataDir.empty() ? engine::FileUtils::getInstance().getWritablePath() : options.dataDir;
    engine::FileUtils::createDirectories(dataDir);
    host::DataFolderLock dataLock;
    if (const std::string error = dataLock.acquire(dataDir); !error.empty()) {
        std::fprintf(stderr, "quibs: %s\n", error.c_str());
        return 2;
    }
    host::ServicesHook services(signedIn, options);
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
