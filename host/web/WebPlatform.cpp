/*
 * Turns browser events into the host's input events and puts the game's drawing surface on the
 * page. open() sizes the canvas, makes a current WebGL context, starts the renderer on it and
 * registers the callbacks last. Those callbacks run between frames with the platform as their user
 * data and mostly just add to m_queue or set m_resized. pollEvents then applies a pending resize,
 * converts the queued entries for the client and empties the queue. close() undoes open() in
 * reverse, and m_context being nonzero is what marks that there is something to undo.
 */
#include "host/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/gles2/GLES2Renderer.h"
#include "host/CommandLine.h"
#include "host/Letterbox.h"

// The canvas's place and size: CSS points at (left, top), its drawing buffer in pixels.
EM_JS(void, quibs_place_canvas,
      (double left, double top, double width, double height, int pixelWidth, int pixelHeight), {
          const canvas = document.getElementById('canvas');
          canvas.style.left = left + 'px';
          canvas.style.top = top + 'px';
          canvas.style.width = width + 'px';
          canvas.style.height = height + 'px';
          canvas.width = pixelWidth;
          canvas.height = pixelHeight;
      });
// The viewport comes in CSS pixels, the same unit placeCanvas uses for the canvas's style, so the
// two can be compared without the device pixel ratio.
EM_JS(double, quibs_window_width, (), { return window.innerWidth; });
EM_JS(double, quibs_window_height, (), { return window.innerHeight; });

namespace host {

namespace {

// A CSS selector for the event and context calls. It must match the element that
// quibs_place_canvas looks up by the id 'canvas'.
constexpr const char* kCanvas = "#canvas";
// The library's macro is a number cast to a pointer, not real text, so it cannot be constexpr and
// must not be read as a string.
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

}  // namespace

// Emscripten takes plain function pointers plus a void* of user data, so the handlers are static
// and get their WebPlatform back through of(). Returning EM_TRUE marks the event as handled and
// stops the browser's default action for it; EM_FALSE leaves that action alone.
struct WebCallbacks {
    static WebPlatform& of(void* data) { return *static_cast<WebPlatform*>(data); }

    // Drives the same m_fingerDown and m_finger state as touch(), with -1 as the mouse's id. While
    // a screen finger is down, m_finger is not -1, so the mouse queues nothing and the event goes
    // back to the page.
    static EM_BOOL mouse(int type, const EmscriptenMouseEvent* event, void* data) {
        WebPlatform& platform = of(data);
        // Presses and releases count for button 0 only; moves go through whatever their button
        // field says.
        if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
            return EM_FALSE;
        const engine::Point p = platform.pageToCanvas(event->clientX, event->clientY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !platform.m_fingerDown) {
            platform.m_fingerDown = true;
            platform.m_finger = -1;
            platform.m_queue.push_back({InputType::Down, p.x, p.y});
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && platform.m_fingerDown && platform.m_finger == -1) {
            platform.m_queue.push_back({InputType::Move, p.x, p.y});
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && platform.m_fingerDown && platform.m_finger == -1) {
            platform.m_fingerDown = false;
            platform.m_queue.push_back({InputType::Up, p.x, p.y});
        } else {
            return EM_FALSE;
        }
        return EM_TRUE;
    }

    // The first finger down is the touch until it lifts; other fingers are ignored.
    static EM_BOOL touch(int type, const EmscriptenTouchEvent* event, void* data) {
        WebPlatform& platform = of(data);
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& point = event->touches[i];
            // The list also holds fingers that did not cause this event, so the unchanged ones
            // must be skipped or they would queue false moves and releases.
            if (!point.isChanged)
                continue;
            const engine::Point p = platform.pageToCanvas(point.clientX, point.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                if (platform.m_fingerDown)
                    continue;
                platform.m_fingerDown = true;
                // The identifier ties later moves and the release to this finger. If finger 0 is
                // down and finger 1 joins, finger 1 is skipped here, and its moves fail the
                // identifier test below.
                platform.m_finger = point.identifier;
                platform.m_queue.push_back({InputType::Down, p.x, p.y});
            } else if (platform.m_fingerDown && platform.m_finger == point.identifier) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    platform.m_queue.push_back({InputType::Move, p.x, p.y});
                } else {
                    // Reached for both touchend and touchcancel, so a touch the browser takes away
                    // still ends with an Up. m_finger keeps its old id, which does no harm because
                    // it is read only while m_fingerDown is true.
                    platform.m_fingerDown = false;
                    platform.m_queue.push_back({InputType::Up, p.x, p.y});
                }
            }
        }
        return EM_TRUE;  // no mouse events made up from the touch
    }

    static EM_BOOL key(int type, const EmscriptenKeyboardEvent* event, void* data) {
        WebPlatform& platform = of(data);
        const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        const std::string code = event->code;
        if (code == "Escape" || code == "Backspace" || code == "BrowserBack") {
            // Key repeats are dropped, so holding Escape gives one Back. The release is still
            // reported as handled although it queues nothing.
            if (down && !event->repeat)
                platform.m_queue.push_back({InputType::Back});
            return EM_TRUE;
        }
        float* axis = nullptr;
        float value = 0.0f;
        if (code == "ArrowLeft" || code == "ArrowRight") {
            axis = &platform.m_keysX;
            value = code == "ArrowRight" ? 1.0f : -1.0f;
        } else if (code == "ArrowUp" || code == "ArrowDown") {
            axis = &platform.m_keysY;
            value = code == "ArrowUp" ? 1.0f : -1.0f;
        } else {
            return EM_FALSE;
        }
        // A release clears the axis only if it still points that way. With Left held and then
        // Right pressed, m_keysX goes from -1 to 1; letting go of Left compares 1 with -1 and
        // leaves the tilt to the right.
        if (down)
            *axis = value;
        else if (*axis == value)
            *axis = 0.0f;
        platform.queueTiltChange();
        return EM_TRUE;
    }

    static EM_BOOL orientation(int, const EmscriptenDeviceOrientationEvent* event, void* data) {
        WebPlatform& platform = of(data);
        // A reading that the conversion turns down does not set m_sensorSeen, so the arrow keys
        // stay the source of tilt until a usable one arrives.
        if (!tiltFromOrientation(event->beta, event->gamma, platform.m_sensor))
            return EM_FALSE;
        platform.m_sensorSeen = true;
        platform.queueTiltChange();
        return EM_FALSE;
    }

    static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        WebPlatform& platform = of(data);
        // The entry is queued before the urgent handler runs, so a frame run by that handler can
        // already poll the Background event.
        platform.m_queue.push_back({event->hidden ? InputType::Background : InputType::Foreground});
        if (event->hidden && platform.m_urgent)
            platform.m_urgent();
        return EM_FALSE;
    }

    static EM_BOOL resize(int, const EmscriptenUiEvent*, void* data) {
        // Only noted here. Setting a canvas's width or height clears its drawing buffer, so the
        // work waits for pollEvents, where several resizes between two polls also become one.
        of(data).m_resized = true;
        return EM_FALSE;
    }
};

WebPlatform::WebPlatform(bool fixedSize) : m_fixedSize(fixedSize) {}

// The callbacks hold a raw pointer to this object, so they must be gone before it is. After an
// explicit close() this second call does nothing.
WebPlatform::~WebPlatform() {
    close();
}

// Returns false with a message on stderr when the context or the renderer cannot be had. In the
// first case m_context is set to 0; in the second it stays set, so that close() still frees the
// renderer and the context.
bool WebPlatform::open() {
    placeCanvas();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The canvas is opaque: whatever alpha the renderer leaves in the buffer, the page does not
    // show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    m_context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (m_context <= 0 || emscripten_webgl_make_context_current(m_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "quibs: no WebGL context in this browser\n");
        m_context = 0;
        return false;
    }
    // Made only once the context is current, because GL calls act on the current context.
    m_renderer = std::make_unique<engine::GLES2Renderer>();
    if (!m_renderer->init()) {
        std::fprintf(stderr, "quibs: the renderer cannot start\n");
        return false;
    }
    // Last, so no callback can fire for a platform whose open() failed.
    registerCallbacks();
    return true;
}

void WebPlatform::registerCallbacks() {
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, WebCallbacks::mouse);
    // Moves and the release count anywhere in the page, so a drag may leave the canvas.
    emscripten_set_mousemove_callback(kWindow, this, EM_TRUE, WebCallbacks::mouse);
    // A release outside the canvas must be heard too, or m_fingerDown would stay true and block
    // the next press.
    emscripten_set_mouseup_callback(kWindow, this, EM_TRUE, WebCallbacks::mouse);
    // The canvas is enough for touches: the browser keeps sending a touch's moves and its end to
    // the element where it began, even after the finger has left it.
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, WebCallbacks::touch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, WebCallbacks::touch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, WebCallbacks::touch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, WebCallbacks::touch);
    emscripten_set_keydown_callback(kWindow, this, EM_TRUE, WebCallbacks::key);
    emscripten_set_keyup_callback(kWindow, this, EM_TRUE, WebCallbacks::key);
    emscripten_set_deviceorientation_callback(this, EM_TRUE, WebCallbacks::orientation);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, WebCallbacks::visibility);
    emscripten_set_resize_callback(kWindow, this, EM_TRUE, WebCallbacks::resize);
}

// Works out the canvas's box in CSS points and its buffer in pixels, keeps both in m_size, and
// applies them to the page. m_left and m_top must be kept in step with the style, since
// pageToCanvas subtracts them.
void WebPlatform::placeCanvas() {
    // The canvas is the letterbox itself, so the host's own fit inside it leaves no bars.
    Letterbox box{0, 0, static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)};
    double density = 1.0;
    if (!m_fixedSize) {
        const Letterbox fitted =
            fitDesignArea(static_cast<int>(quibs_window_width()), static_cast<int>(quibs_window_height()),
                          engine::Size(kDesignWidth, kDesignHeight));
        // A window with no usable area gives no fit; the box then stays at the design size in the
        // corner.
        if (fitted.width > 0)
            box = fitted;
        // A page zoomed out to a ratio of 0.8 still draws at 1, and a ratio of 5 is held to 4,
        // which bounds the size of the buffer.
        density = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 4.0);
    }
    const double width = box.width, height = box.height, left = box.x, top = box.y;
    m_size.width = std::max(1, static_cast<int>(width));
    m_size.height = std::max(1, static_cast<int>(height));
    // Rounded rather than cut: 427 points at a density of 1.25 are 533.75, so 534 pixels. The
    // floor of 1 keeps the buffer from being empty.
    m_size.pixelWidth = std::max(1, static_cast<int>(std::lround(width * density)));
    m_size.pixelHeight = std::max(1, static_cast<int>(std::lround(height * density)));
    m_left = static_cast<float>(left);
    m_top = static_cast<float>(top);
    quibs_place_canvas(left, top, width, height, m_size.pixelWidth, m_size.pixelHeight);
}

engine::Point WebPlatform::pageToCanvas(double clientX, double clientY) const {
    return engine::Point(static_cast<float>(clientX) - m_left, static_cast<float>(clientY) - m_top);
}

// Held arrow keys win over the sensor, which counts only while both axes are 0. A tilt equal to
// the last one queued is dropped, so key repeats and a steady device do not fill the queue.
void WebPlatform::queueTiltChange() {
    const Tilt tilt =
        m_sensorSeen && m_keysX == 0.0f && m_keysY == 0.0f ? m_sensor : tiltFromDirection(m_keysX, m_keysY);
    if (tilt == m_lastTilt)
        return;
    m_lastTilt = tilt;
    m_queue.push_back({InputType::Tilt, tilt.x, tilt.y, tilt.z});
}

// Valid only after open() has made the renderer and until close() resets it; describe() has the
// same condition.
engine::Renderer& WebPlatform::getRenderer() {
    return *m_renderer;
}

std::string WebPlatform::describe() const {
    return m_renderer->describe() + " (browser canvas)";
}

// Appends to the caller's list without clearing it. The client must not cause new entries in
// m_queue during the loop, since growing the vector would invalidate the iteration.
void WebPlatform::pollEvents(PlatformClient& client, std::vector<InputEvent>& events) {
    if (m_resized) {
        m_resized = false;
        // m_size has to be renewed before the client is told, so that getSurfaceSize() already
        // gives the new size when it asks.
        placeCanvas();
        client.surfaceResized();
    }
    for (const Pending& pending : m_queue) {
        InputEvent event;
        event.type = pending.type;
        if (pending.type == InputType::Down || pending.type == InputType::Move ||
            pending.type == InputType::Up) {
            const engine::Point p = client.windowToDesign(pending.x, pending.y);
            event.x = p.x;
            event.y = p.y;
        } else {
            // Tilt is in g and not a place on the canvas, so it passes through unconverted. Back,
            // Background and Foreground carry the zeros of Pending's defaults.
            event.x = pending.x;
            event.y = pending.y;
            event.z = pending.z;
        }
        events.push_back(event);
    }
    m_queue.clear();
}

void WebPlatform::close() {
    if (!m_context)
        return;
    // Listeners go first so none can reach a half-closed platform; this call removes every
    // listener set through the HTML5 API, not just this object's. The renderer goes next, while
    // its context still exists, and the context last.
    emscripten_html5_remove_all_event_listeners();
    m_renderer.reset();
    emscripten_webgl_destroy_context(m_context);
    m_context = 0;
}

std::unique_ptr<Platform> makeDefaultPlatform(const Options& options) {
    // A headless run gets the fixed-size canvas, so its picture does not depend on the window or
    // the pixel density.
    return std::make_unique<WebPlatform>(options.headless);
}

}  // namespace host
