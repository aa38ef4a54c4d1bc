// quibs: the desktop program. Reads the command line, starts the host and runs the game's
// application object (or the host's test scene until the game provides one).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "host/Host.h"
#include "host/TestScene.h"

#if __has_include("Classes/AppDelegate.h")
#include "Classes/AppDelegate.h"
#define QUIBS_HAS_GAME 1
#endif

int main(int argc, char** argv) {
    host::Options options;
    const host::ParseResult parsed = host::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!parsed.run) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        if (parsed.exitCode != 0) std::fputc('\n', stderr);
        return parsed.exitCode;
    }

    std::unique_ptr<engine::Application> application;
#ifdef QUIBS_HAS_GAME
    if (!options.testScene) application = std::make_unique<AppDelegate>();
#endif
    if (!application) application = std::make_unique<host::TestSceneApplication>();

    host::Host program(options);
    if (const int code = program.start(*application)) return code;
    const int code = program.run();
    application.reset();
    return code;
}
