/*
 * Owns the SDL side that several platforms share: the GL context, the renderer drawing into it and
 * the list of SDL subsystems to quit. Opening creates the context before the renderer, and closing
 * undoes this in reverse. The accessors dereference both pointers unchecked, so they need a
 * successful openSurface() first.
 */
#include "host/SdlPlatform.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/gles2/GLES2Renderer.h"
#include "host/InputMapping.h"

namespace host {

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    close();
}

std::string SdlPlatform::defaultAssetsDir() const {
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path installed =
            std::filesystem::path(base) / ".." / "share" / "quibs" / "assets";
        // The path holds its own copy of the text, so SDL's buffer can be freed here.
        SDL_free(base);
        if (std::filesystem::is_directory(installed))
            return installed.lexically_normal().string();
    }
    return QUIBS_DEFAULT_ASSETS;
}

bool SdlPlatform::openSurface(GLContext::Mode mode, int width, int height) {
    m_context = GLContext::create(mode, width, height);
    if (!m_context) {
        std::fprintf(stderr, "quibs: no OpenGL ES 2 context: %s\n", SDL_GetError());
        return false;
    }
    m_renderer = std::make_unique<engine::GLES2Renderer>();
    if (!m_renderer->init()) {
        std::fprintf(stderr, "quibs: the renderer cannot start\n");
        return false;
    }
    return true;
}

engine::Renderer& SdlPlatform::getRenderer() {
    return *m_renderer;
}

std::string SdlPlatform::describe() const {
    return m_renderer->describe() + " (" + m_context->getVideoDriver() + ")";
}

SurfaceSize SdlPlatform::getSurfaceSize() const {
    // The design size stands in for the window size when the context has no window.
    SurfaceSize size;
    size.width = static_cast<int>(kDesignWidth);
    size.height = static_cast<int>(kDesignHeight);
    if (SDL_Window* window = m_context->getWindow())
        SDL_GetWindowSize(window, &size.width, &size.height);
    size.pixelWidth = m_context->getDrawableWidth();
    size.pixelHeight = m_context->getDrawableHeight();
    return size;
}

void SdlPlatform::close() {
    m_renderer.reset();
    m_context.reset();
    if (m_subsystems)
        SDL_QuitSubSystem(m_subsystems);
    // Zeroed so that a repeated close(), such as the destructor's, does not quit the subsystems
    // twice.
    m_subsystems = 0;
}

}  // namespace host
