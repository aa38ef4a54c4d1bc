#pragma once
// The browser's platform: the page's canvas with a WebGL 1 context and the GLES2 renderer on it,
// letterboxed to the design area's shape in any window and drawn at the screen's pixel density;
// the mouse and the first finger of a touch as one touch, Escape / Backspace and the browser's
// back gesture as the back key, the device's orientation as tilt where the browser grants it (the
// arrow keys otherwise), the page hidden or shown as background and foreground. Events arrive
// between frames and wait in a queue for pollEvents. docs/web.md.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/DesignInput.h"
#include "host/Platform.h"

namespace engine {
class GLES2Renderer;
}  // namespace engine

namespace host {

class WebPlatform : public Platform {
  public:
    // `fixedSize`: the canvas is exactly 480 x 854 pixels at the page's top-left, whatever the
    // window (test runs, whose pictures are compared with the desktop's).
    explicit WebPlatform(bool fixedSize);
    ~WebPlatform() override;

    std::string defaultAssetsDir() const override { return "/assets"; }
    bool open() override;
    engine::Renderer& getRenderer() override;
    std::string describe() const override;
    SurfaceSize getSurfaceSize() const override { return m_size; }
    void pollEvents(PlatformClient& client, std::vector<InputEvent>& events) override;
    bool quitRequested() const override { return false; }
    void presentFrame() override {}
    void close() override;

    // The browser's back gesture (reported by the page's script): the back key.
    void queueBack() { m_queue.push_back({InputType::Back}); }
    // Called when an event cannot wait for the next frame: once the page is hidden no frame may
    // come (the browser stops animation frames), so going to the background runs one at once.
    void setUrgentHandler(std::function<void()> handler) { m_urgent = std::move(handler); }

  private:
    friend struct WebCallbacks;  // the browser's event callbacks (WebPlatform.cpp)

    // An event as the browser reported it: canvas points for touches, g for tilt.
    struct Pending {
        InputType type;
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };
    // A point of the page (client coordinates) in canvas points.
    engine::Point pageToCanvas(double clientX, double clientY) const;
    void queueTiltChange();
    void placeCanvas();
    void registerCallbacks();

    bool m_fixedSize;
    int m_context = 0;
    std::unique_ptr<engine::GLES2Renderer> m_renderer;
    SurfaceSize m_size;
    float m_left = 0.0f, m_top = 0.0f;  // the canvas's corner in the page
    bool m_resized = false;
    std::vector<Pending> m_queue;
    std::function<void()> m_urgent;
    // Touches: whether the one finger is down, and which of the screen's fingers it is (-1: the mouse).
    bool m_fingerDown = false;
    long m_finger = -1;
    // Arrow keys held (x, y, each -1..1); the sensor's last reading once it gave one.
    float m_keysX = 0.0f, m_keysY = 0.0f;
    bool m_sensorSeen = false;
    Tilt m_sensor;
    Tilt m_lastTilt;
};

}  // namespace host
