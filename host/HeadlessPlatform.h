#pragma once
// No window: the same GLES2 renderer on SDL's offscreen video driver (Mesa), the dummy audio
// driver, no pacing. The game's input comes from a replay only; a request to stop (Ctrl-C,
// SIGTERM) still counts.
#include <optional>

#include "host/CommandLine.h"
#include "host/SdlPlatform.h"

namespace host {

class HeadlessPlatform : public SdlPlatform {
  public:
    // `size`: the surface in pixels, as a window of that size would be; none: the design size.
    explicit HeadlessPlatform(std::optional<WindowSize> size = std::nullopt) : m_size(size) {}
    bool open() override;
    void pollEvents(PlatformClient& client, std::vector<InputEvent>& events) override;
    bool quitRequested() const override { return m_quit; }
    void presentFrame() override {}

  private:
    std::optional<WindowSize> m_size;
    bool m_quit = false;
};

}  // namespace host
