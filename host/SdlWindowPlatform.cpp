/*
 * Runs the game in a desktop window: it sizes and opens the window, turns SDL events into game
 * input and paces frames against the performance counter. Events pass through the window input
 * object, which also holds the quit request. Pacing keeps an absolute deadline from one frame to
 * the next.
 */
#include "host/SdlWindowPlatform.h"

#include <SDL.h>

#include "engine/platform/MessageBox.h"

namespace host {

bool SdlWindowPlatform::open() {
    // A failure here is not fatal: the game goes on without a controller.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        startedSubsystems(SDL_INIT_GAMECONTROLLER);
    int width = static_cast<int>(kDesignWidth), height = static_cast<int>(kDesignHeight);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        startedSubsystems(SDL_INIT_VIDEO);
        SDL_Rect usable;
        if (m_startSize) {
            width = m_startSize->width;
            height = m_startSize->height;
        } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            // Leave room for the window's title bar.
            initialWindowSize(usable.w, usable.h * 9 / 10, width, height);
        }
    }
    if (!openSurface(GLContext::Mode::Windowed, width, height))
        return false;
    m_nextFrameTicks = SDL_GetPerformanceCounter();
    // The game's message boxes become the window's own dialog (after their log line).
    SDL_Window* window = getContext().getWindow();
    engine::setMessageBoxPresenter([window](const char* message, const char* title) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, message, window);
    });
    return true;
}

void SdlWindowPlatform::pollEvents(PlatformClient& client, std::vector<InputEvent>& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        m_input.translate(event, client, events);
    // Runs once per poll, after the queue has been drained.
    m_input.addTiltChange(events);
}

void SdlWindowPlatform::presentFrame() {
    getContext().swapBuffers();
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    // Advancing the old deadline rather than the current time keeps small delays from adding up.
    m_nextFrameTicks += frequency / 60;
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now >= m_nextFrameTicks) {
        // Far behind (a stall, a debugger): start counting afresh instead of rushing to catch up.
        if (now - m_nextFrameTicks > frequency / 4)
            m_nextFrameTicks = now;
        return;
    }
    // Rounds down to whole milliseconds: 5,900,000 ticks left at a frequency of 1,000,000,000
    // waits 5 ms.
    SDL_Delay(static_cast<Uint32>((m_nextFrameTicks - now) * 1000 / frequency));
}

void SdlWindowPlatform::close() {
    // The presenter holds the raw window pointer, so it is removed before the base class releases
    // the context.
    engine::setMessageBoxPresenter(nullptr);
    m_input.closeController();
    SdlPlatform::close();
}

}  // namespace host
