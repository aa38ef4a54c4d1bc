#pragma once
// A rotary value control (a "potentiometer"): a round track, a radial progress sweep over it and a
// knob on top, with a value between a minimum and a maximum (default 0.0 and 1.0).
//
// The whole range is one clockwise turn starting at twelve o'clock: the progress picture sweeps as
// far as the value, the knob turns by the same angle. A touch that begins inside the track's circle
// (while the control is enabled and visible) is claimed and swallowed; dragging around the centre
// turns the value by the angle the finger travels, clamped at both ends (no wrapping past them).
// Every change of the value, by touch or by setValue(), sends ValueChanged to the handlers.
//
// While running, the control is a targeted touch delegate at kMenuHandlerPriority, like menus.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

class ProgressTimer;
class Sprite;
class Touch;

enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    ValueChanged = 1u << 1,
};

class RotaryControl : public Node, public TouchDelegate {
  public:
    using Handler = std::function<void(Ref* sender, ControlEvent event)>;

    // The three picture names (files or "#frame" names). Missing pictures get the sprite
    // placeholder.
    static RotaryControl* create(const std::string& trackFile, const std::string& progressFile,
                                 const std::string& knobFile);
    static RotaryControl* create(Sprite* track, Sprite* progress, Sprite* knob);
    bool initWithFiles(const std::string& trackFile, const std::string& progressFile,
                       const std::string& knobFile);
    bool initWithSprites(Sprite* track, Sprite* progress, Sprite* knob);
    RotaryControl() = default;
    ~RotaryControl() override;

    // Clamped to the range; sends ValueChanged when the value changes.
    void setValue(float value);
    float getValue() const { return m_value; }
    void setMinimumValue(float minimum);
    void setMaximumValue(float maximum);
    float getMinimumValue() const { return m_minimum; }
    float getMaximumValue() const { return m_maximum; }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // `target` only keys removal (never dereferenced); `events` may combine several events.
    void addHandler(const void* target, Handler handler, ControlEvent events);
    void removeHandlers(const void* target);
    void sendActionsForControlEvents(ControlEvent events);

    Sprite* getTrackSprite() const { return m_track; }
    ProgressTimer* getProgressTimer() const { return m_progress; }
    Sprite* getKnobSprite() const { return m_knob; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void onEnter() override;
    void onExit() override;

  private:
    struct HandlerEntry {
        const void* target;
        Handler handler;
        unsigned events;
    };

    bool isVisibleInTree() const;
    void updateLook();
    // Angle of a world point around the control's centre, degrees clockwise from twelve o'clock.
    float angleOfWorldPoint(const Point& worldPoint) const;

    Sprite* m_track = nullptr;  // children
    ProgressTimer* m_progress = nullptr;
    Sprite* m_knob = nullptr;
    float m_value = 0.0f;
    float m_minimum = 0.0f;
    float m_maximum = 1.0f;
    bool m_enabled = true;
    bool m_registered = false;
    bool m_tracking = false;
    float m_lastAngle = 0.0f;
    std::vector<HandlerEntry> m_handlers;
};

}  // namespace engine
