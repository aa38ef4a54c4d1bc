#pragma once
// The host platform contract: what the frame driver (host::Host) needs of the machine it runs on.
// A platform opens a surface with a renderer drawing into it, reads the machine's events into the
// game's input, shows each frame and keeps the pace. Today: SdlWindowPlatform (a window) and
// HeadlessPlatform (no window, as fast as the CPU allows), and WebPlatform in the browser build
// (docs/web.md). docs/host.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/Replay.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace host {

struct Options;

// What a platform asks of the frame driver while it reads events.
class PlatformClient {
  public:
    virtual ~PlatformClient() = default;
    // The surface changed size; the design area and the viewport follow before the next event.
    virtual void surfaceResized() = 0;
    // A window point (origin top-left, in points) in design coordinates (origin bottom-left).
    virtual engine::Point windowToDesign(float x, float y) const = 0;
    // Whether the application is in the background now.
    virtual bool isInBackground() const = 0;
};

// The surface in window points (what touches are measured in) and in framebuffer pixels.
struct SurfaceSize {
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Where the assets are when the command line names none.
    virtual std::string defaultAssetsDir() const = 0;
    // Opens the surface and its renderer, current until close(). False (after printing why on
    // stderr) when the program cannot start.
    virtual bool open() = 0;
    virtual engine::Renderer& getRenderer() = 0;
    // What draws, for the log ("OpenGL ES 3.2 Mesa ... (offscreen)").
    virtual std::string describe() const = 0;
    virtual SurfaceSize getSurfaceSize() const = 0;
    // Adds the game's input from the machine's events since the last frame to `events`, in order.
    virtual void pollEvents(PlatformClient& client, std::vector<InputEvent>& events) = 0;
    // The machine asked the program to stop (window closed, SIGTERM, Ctrl-C).
    virtual bool quitRequested() const = 0;
    // Shows the frame just drawn and waits for its time when the platform keeps one.
    virtual void presentFrame() = 0;
    // Closes what open() opened (the renderer before its context); safe to call more than once.
    virtual void close() = 0;
};

// This build's platform for these options: on the desktop the window, or headless with
// --headless (host/Platform.cpp); in the browser the page's canvas (host/web/WebPlatform.cpp).
std::unique_ptr<Platform> makeDefaultPlatform(const Options& options);

}  // namespace host
