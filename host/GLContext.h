#pragma once
// A GLES 2.0 context made through SDL2: in a window or headless (tests, replays). The host's side
// of drawing: the renderer backend draws into whichever context is current.
//
// Headless uses the driver the environment names (SDL_VIDEODRIVER), else SDL's "offscreen" driver,
// which on Mesa gives an EGL pbuffer surface; when one gives no GLES2 context the next is tried:
// "offscreen", then a hidden window of the default driver.
// See docs/rendering.md for what was checked on our machines.
#include <memory>
#include <string>

struct SDL_Window;

namespace host {

class GLContext {
  public:
    enum class Mode { Windowed, Headless };

    // Initialises SDL video when needed. Null (with a log line) when no GLES2 context can be made.
    static std::unique_ptr<GLContext> create(Mode mode, int width, int height,
                                             const std::string& title = "Quibs");
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    SDL_Window* getWindow() const { return m_window; }
    Mode getMode() const { return m_mode; }
    void makeCurrent();
    void swapBuffers();
    // The framebuffer size in pixels (may differ from the window size on high-density screens).
    int getDrawableWidth() const;
    int getDrawableHeight() const;
    // The SDL video driver the context was made on ("offscreen", "x11", ...).
    std::string getVideoDriver() const;

    // Whether a context made here is current.
    static bool isCurrent();

  private:
    GLContext() = default;
    static std::unique_ptr<GLContext> createOnRunningVideo(Mode mode, int width, int height,
                                                           const std::string& title);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    Mode m_mode = Mode::Headless;
    bool m_ownsVideo = false;
};

}  // namespace host
