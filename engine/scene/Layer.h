#pragma once
// A full-window node that can take input: targeted touches, the back key and the accelerometer.
//
// Each input is switched on with its setter. The registration itself follows the running state:
// it happens in onEnter (before the children enter, so a child layer counts as newer than its
// parent) and is removed in onExit; switching while running (un)registers at once. onExit also
// removes registrations made directly with a dispatcher: a layer off the stage takes no input.
#include "engine/core/Accelerometer.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate, public AccelerometerDelegate {
  public:
    ENGINE_CREATE_FUNC(Layer)
    bool init() override;
    ~Layer() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Priority 0 and swallowing unless set otherwise; changes apply at once when registered.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchSwallow(bool swallow);
    bool isTouchSwallow() const { return m_touchSwallow; }
    // Registers with the director's touch dispatcher; override to register differently.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }

    // Defaults: refuse every touch, ignore the back key and the tilt.
    bool touchBegan(Touch* touch) override;
    void keyBackClicked() override {}
    void didAccelerate(const Acceleration& acceleration) override { (void)acceleration; }

    void onEnter() override;
    void onExit() override;

  private:
    void unregisterAll();

    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    bool m_touchSwallow = true;
    bool m_keypadEnabled = false;
    bool m_accelerometerEnabled = false;
};

}  // namespace engine
