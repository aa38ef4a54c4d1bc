/*
 * Opens an SDL window with an OpenGL ES 2 context and frees both, with SDL video too where it
 * started it. When the host already runs video, that driver is used as it is; otherwise candidate
 * drivers are tried in turn until one yields a context. A file-wide pointer remembers the context
 * last made current here. SDL calls made elsewhere do not update it.
 */
#include "host/GLContext.h"

#include <SDL.h>

#include <vector>

#include "engine/base/Log.h"

namespace host {

namespace {
GLContext* s_current = nullptr;

// Starts SDL video with the named driver (null: the environment's or SDL's default).
bool startVideo(const char* driver) {
    // An override hint beats the SDL_VIDEODRIVER variable. It is reset after the attempt, so a
    // later try with null sees the environment or default again.
    if (driver)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);  // over the environment
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (driver)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return ok;
}

// SDL reads these when it creates the window and context, so they must be set before both.
void requestGLES2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}
}  // namespace

std::unique_ptr<GLContext> GLContext::createOnRunningVideo(Mode mode, int width, int height,
                                                           const std::string& title) {
    std::unique_ptr<GLContext> context(new GLContext());
    context->m_mode = mode;
    requestGLES2();
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= mode == Mode::Headless ? SDL_WINDOW_HIDDEN
                                    : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context->m_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    // Returning null here or below destroys the half-made object, and its destructor frees just
    // what exists. m_ownsVideo is still false then, so shutting video down stays with create.
    if (!context->m_window) {
        engine::log("GLContext: no window (%s): %s", SDL_GetCurrentVideoDriver(), SDL_GetError());
        return nullptr;
    }
    context->m_context = SDL_GL_CreateContext(context->m_window);
    if (!context->m_context) {
        engine::log("GLContext: no OpenGL ES 2 context (%s): %s", SDL_GetCurrentVideoDriver(),
                    SDL_GetError());
        return nullptr;
    }
    // The swap interval applies to the current context, so this comes first.
    context->makeCurrent();
    // No vsync wait headless; the host decides pacing in a window.
    SDL_GL_SetSwapInterval(mode == Mode::Headless ? 0 : 1);
    return context;
}

std::unique_ptr<GLContext> GLContext::create(Mode mode, int width, int height, const std::string& title) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return createOnRunningVideo(mode, width, height, title);  // the host chose the driver
    // Headless: the environment's driver when it names one (tests name "offscreen"), then
    // "offscreen" (an EGL pbuffer on Mesa), then the default driver with a hidden window.
    std::vector<const char*> drivers;
    if (mode == Mode::Headless) {
        drivers = SDL_getenv("SDL_VIDEODRIVER") ? std::vector<const char*>{nullptr, "offscreen"}
                                                : std::vector<const char*>{"offscreen", nullptr};
    } else {
        drivers = {nullptr};
    }
    for (const char* driver : drivers) {
        if (!startVideo(driver)) {
            engine::log("GLContext: SDL video does not start (%s): %s", driver ? driver : "default",
                        SDL_GetError());
            continue;
        }
        // Ownership of video passes to the context only on success; otherwise it is stopped here,
        // because the next driver can be chosen only by a fresh start.
        if (std::unique_ptr<GLContext> context = createOnRunningVideo(mode, width, height, title)) {
            context->m_ownsVideo = true;
            return context;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return nullptr;
}

GLContext::~GLContext() {
    if (s_current == this)
        s_current = nullptr;
    // Context, then window, then video: each depends on the one after it.
    if (m_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_ownsVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLContext::makeCurrent() {
    if (!m_context)
        return;
    if (SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context)) != 0) {
        engine::log("GLContext: cannot make the context current: %s", SDL_GetError());
        return;
    }
    // Set only after SDL agreed, so a failed switch keeps the previous pointer.
    s_current = this;
}

void GLContext::swapBuffers() {
    if (m_window)
        SDL_GL_SwapWindow(m_window);
}

int GLContext::getDrawableWidth() const {
    int w = 0, h = 0;
    if (m_window)
        SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int GLContext::getDrawableHeight() const {
    int w = 0, h = 0;
    if (m_window)
        SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

std::string GLContext::getVideoDriver() const {
    // SDL gives null when video is not initialised, and a std::string must not be built from null.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool GLContext::isCurrent() {
    return s_current != nullptr;
}

}  // namespace host
