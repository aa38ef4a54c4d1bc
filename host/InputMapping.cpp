/*
 * Turns SDL events into game input in two steps. translate() appends touches, back and background
 * changes at once, but for arrow keys and the stick it only updates the held direction.
 * addTiltChange() then compares that direction with the last tilt sent and adds at most one event,
 * however many key or axis events came before. Touch positions and the background state come from
 * the client, which owns the window's layout.
 */
#include "host/InputMapping.h"

#include <SDL.h>

#include "host/Platform.h"

namespace host {

WindowInput::~WindowInput() {
    closeController();
}

void WindowInput::closeController() {
    if (m_controller)
        SDL_GameControllerClose(m_controller);
    m_controller = nullptr;
    // Without a controller no axis event would bring the stick back to the centre, and the tilt
    // would stay.
    m_stickX = m_stickY = 0.0f;
}

void WindowInput::translate(const SDL_Event& event, PlatformClient& client, std::vector<InputEvent>& events) {
    auto touch = [&](InputType type, int x, int y) {
        const engine::Point p = client.windowToDesign(static_cast<float>(x), static_cast<float>(y));
        InputEvent input;
        input.type = type;
        input.x = p.x;
        input.y = p.y;
        events.push_back(input);
    };
    auto simple = [&](InputType type) {
        InputEvent input;
        input.type = type;
        events.push_back(input);
    };
    switch (event.type) {
        case SDL_QUIT:
            // The loop stops after this frame; the host takes the scenes down.
            m_quit = true;
            break;
        // Touch screens arrive here too, as SDL's mouse events made from the first finger.
        case SDL_MOUSEBUTTONDOWN:
            // The flag pairs the events: a second press is ignored, and moves and releases count
            // only after a press.
            if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                m_mouseDown = true;
                touch(InputType::Down, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown)
                touch(InputType::Move, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                touch(InputType::Up, event.button.x, event.button.y);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            // Repeats are skipped, so holding the key goes back once.
            if (down && !event.key.repeat &&
                (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE)) {
                simple(InputType::Back);
            }
            // Each axis keeps its latest key event, not a sum: Left gives -1, and Right pressed on
            // top of it gives 1.
            const float held = down ? 1.0f : 0.0f;
            if (key == SDLK_LEFT)
                m_keysX = -held;
            if (key == SDLK_RIGHT)
                m_keysX = held;
            if (key == SDLK_UP)
                m_keysY = held;
            if (key == SDLK_DOWN)
                m_keysY = -held;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The first controller stays in use; others are ignored while it is open.
            if (!m_controller)
                m_controller = SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // SDL's `which` is a device index when a controller is added but an instance id when
            // it is removed, hence the lookup.
            if (m_controller &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_controller)) == event.cdevice.which) {
                SDL_GameControllerClose(m_controller);
                m_controller = nullptr;
                m_stickX = m_stickY = 0.0f;
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                m_stickX = stickAxisToUnit(event.caxis.value);
            // The stick's y grows downwards.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                m_stickY = -stickAxisToUnit(event.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    client.surfaceResized();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The client's state changes on delivery, not here, so focus loss and
                    // minimising in one batch can add two events; Host::deliver drops the second.
                    if (!client.isInBackground())
                        simple(InputType::Background);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (client.isInBackground())
                        simple(InputType::Foreground);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // A finger lifted while the window was away would otherwise leave a touch hanging.
    if (!events.empty() && events.back().type == InputType::Background)
        m_mouseDown = false;
}

void WindowInput::addTiltChange(std::vector<InputEvent>& events) {
    // Keys and stick add up, so Right held with the stick fully right gives 2, not 1.
    const Tilt tilt = tiltFromDirection(m_keysX + m_stickX, m_keysY + m_stickY);
    if (tilt == m_lastTilt)
        return;
    m_lastTilt = tilt;
    InputEvent input;
    input.type = InputType::Tilt;
    input.x = tilt.x;
    input.y = tilt.y;
    input.z = tilt.z;
    events.push_back(input);
}

}  // namespace host
