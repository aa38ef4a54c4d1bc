#include "host/HeadlessPlatform.h"

#include <SDL.h>

#include "host/InputMapping.h"

namespace host {

bool HeadlessPlatform::open() {
    // No sound device is needed (nor wanted) for a headless run.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (m_size)
        return openSurface(GLContext::Mode::Headless, m_size->width, m_size->height);
    return openSurface(GLContext::Mode::Headless, static_cast<int>(kDesignWidth),
                       static_cast<int>(kDesignHeight));
}

void HeadlessPlatform::pollEvents(PlatformClient&, std::vector<InputEvent>&) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            m_quit = true;
    }
}

}  // namespace host
