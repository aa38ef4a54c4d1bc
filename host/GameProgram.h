#pragma once
// What every build of the program sets up around the host alike, the desktop's `quibs` and the
// browser's page: the game's own options (--signed-in, --level), the application object (the game,
// or the host's test scene) and the hook that runs the local services beside the host.
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/services/LocalServices.h"

namespace engine {
class Application;
}  // namespace engine

namespace host {

// Adds --signed-in (which sets `signedIn`) and, when the game is built in, --level to the option table.
void addGameOptions(bool& signedIn);

// The game's application object, or the host's test scene with --test-scene (or without a game).
std::unique_ptr<engine::Application> makeApplication(const Options& options);

// Brings the local services up once the data directory is known and flushes their store when the
// host says so; replay lines "FRAME host ..." go to them, with relative files taken from the
// replay's folder.
class ServicesHook : public HostListener {
  public:
    ServicesHook(bool signedIn, const Options& options);
    ~ServicesHook() override;

    void hostWillLaunch() override;
    void hostFrameDidEnd(uint64_t) override { m_services->endOfFrame(); }
    void hostDidEnterBackground() override { m_services->onEnterBackground(); }
    void hostWillExit() override { m_services->onExit(); }

  private:
    bool m_signedIn;
    std::string m_replayDirectory;
    std::unique_ptr<LocalServices> m_services;
};

}  // namespace host
