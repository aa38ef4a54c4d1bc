#pragma once
// From what the desktop offers to what the game expects: the starting window size, keys or a
// stick to a tilt, and SDL's events to the game's input (WindowInput).
#include <vector>

#include "host/Replay.h"

union SDL_Event;
struct _SDL_GameController;

namespace host {

class PlatformClient;

constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 854.0f;

// The starting window: 480 x 854, or scaled down (same aspect) to fit the usable display area.
void initialWindowSize(int displayWidth, int displayHeight, int& width, int& height);

// A tilt in g from a direction the player holds (arrow keys or a stick), each axis -1..1, x to the
// right, y up. The lean is at most kMaxTiltG; z is what makes the vector 1 g long, pointing away
// from the screen's face (-z) as for a phone lying face up.
constexpr float kMaxTiltG = 0.5f;
struct Tilt {
    float x = 0.0f;
    float y = 0.0f;
    float z = -1.0f;

    bool operator==(const Tilt& other) const = default;
};
Tilt tiltFromDirection(float directionX, float directionY);

// A stick axis (-32768..32767) to -1..1 with a dead zone around the centre.
float stickAxisToUnit(int value);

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
