#pragma once
// No window: the same GLES2 renderer on SDL's offscreen video driver (Mesa), the dummy audio
// driver, no pacing. The game's input comes from a replay only; a request to stop (Ctrl-C,
// SIGTERM) still counts.
#include "host/SdlPlatform.h"

namespace host {

class HeadlessPlatform : public SdlPlatform {
  public:
    bool open() override;
    void pollEvents(PlatformClient& client, std::vector<InputEvent>& events) override;
    bool quitRequested() const override { return m_quit; }
    void presentFrame() override {}

  private:
    bool m_quit = false;
};

}  // namespace host
