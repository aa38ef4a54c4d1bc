#pragma once
// SDL's events to the game's input on the desktop (WindowInput); the sizes and the tilt every
// platform shares are in host/DesignInput.h.
#include <vector>

#include "host/DesignInput.h"
#include "host/Replay.h"

union SDL_Event;
struct _SDL_GameController;

namespace host {

class PlatformClient;

// SDL's events as the game's input: the left mouse button (and with it the first finger of a touch
// screen) as one touch in design coordinates; Escape, Backspace and AC Back as the back key; the
// arrow keys and a game controller's left stick as tilt; the window's focus and minimising as
// background and foreground; a resize passed on to the client; SDL_QUIT as a request to stop.
class WindowInput {
  public:
    WindowInput() = default;
    ~WindowInput();
    // Closes the game controller it opened (before SDL's controller subsystem goes).
    void closeController();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    void translate(const SDL_Event& event, PlatformClient& client, std::vector<InputEvent>& events);
    // A tilt event when the direction held by keys and stick changed since the last one.
    void addTiltChange(std::vector<InputEvent>& events);
    bool quitRequested() const { return m_quit; }

  private:
    bool m_quit = false;
    bool m_mouseDown = false;
    // Held arrow keys (x, y) and the stick, each -1..1; the tilt last sent.
    float m_keysX = 0.0f, m_keysY = 0.0f, m_stickX = 0.0f, m_stickY = 0.0f;
    Tilt m_lastTilt;
    _SDL_GameController* m_controller = nullptr;
};

}  // namespace host
