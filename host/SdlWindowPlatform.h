#pragma once
// The desktop window: resizable, vsync on, 60 frames a second of wall time; the mouse, keys, a
// game controller and the window's focus become the game's input (WindowInput).
#include <cstdint>
#include <optional>

#include "host/CommandLine.h"
#include "host/InputMapping.h"
#include "host/SdlPlatform.h"

namespace host {

class SdlWindowPlatform : public SdlPlatform {
  public:
    // `size`: the starting size in points; none: the design size, or less to fit the screen.
    explicit SdlWindowPlatform(std::optional<WindowSize> size = std::nullopt) : m_startSize(size) {}
    bool open() override;
    void pollEvents(PlatformClient& client, std::vector<InputEvent>& events) override;
    bool quitRequested() const override { return m_input.quitRequested(); }
    void presentFrame() override;
    void close() override;

  private:
    std::optional<WindowSize> m_startSize;
    WindowInput m_input;
    uint64_t m_nextFrameTicks = 0;
};

}  // namespace host
