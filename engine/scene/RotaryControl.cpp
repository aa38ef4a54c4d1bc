/*
 * Turns a finger's circular motion into a value between a minimum and a maximum, and shows it as a
 * radial sweep and a turned knob over a track. Touches arrive from the dispatcher between onEnter
 * and onExit; touchMoved converts each change of angle into a change of value and passes it to
 * setValue. setValue is the common gate: it clamps, refreshes the look and then notifies the
 * handlers, so they see the control already updated.
 */
#include "engine/scene/RotaryControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Radius in the control's content space, compared squared in touchMoved.
constexpr float kDeadRadius = 6.0f;
}

RotaryControl* RotaryControl::create(const std::string& trackFile, const std::string& progressFile,
                                     const std::string& knobFile) {
    auto* control = new RotaryControl();
    if (control->initWithFiles(trackFile, progressFile, knobFile)) {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

RotaryControl* RotaryControl::create(Sprite* track, Sprite* progress, Sprite* knob) {
    auto* control = new RotaryControl();
    if (control->initWithSprites(track, progress, knob)) {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

bool RotaryControl::initWithFiles(const std::string& trackFile, const std::string& progressFile,
                                  const std::string& knobFile) {
    // A file that yields no sprite passes null on, and initWithSprites then fails.
    return initWithSprites(Sprite::create(trackFile), Sprite::create(progressFile), Sprite::create(knobFile));
}

bool RotaryControl::initWithSprites(Sprite* track, Sprite* progress, Sprite* knob) {
    if (!track || !progress || !knob || !Node::init())
        return false;
    // The progress sprite is held by the timer, which becomes the child in its place.
    m_progress = ProgressTimer::create(progress);
    if (!m_progress)
        return false;
    m_track = track;
    m_knob = knob;
    m_progress->setType(ProgressTimerType::Radial);
    m_progress->setMidpoint(Point(0.5f, 0.5f));

    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setContentSize(track->getContentSize());
    const Point centre(track->getContentSize().width / 2.0f, track->getContentSize().height / 2.0f);
    for (Node* part :
         {static_cast<Node*>(m_track), static_cast<Node*>(m_progress), static_cast<Node*>(m_knob)}) {
        part->setAnchorPoint(Point(0.5f, 0.5f));
        part->setPosition(centre);
    }
    addChild(m_track, 0);
    addChild(m_progress, 1);
    addChild(m_knob, 2);
    // Needs the timer and the knob to be assigned, as it silently skips missing ones.
    updateLook();
    return true;
}

RotaryControl::~RotaryControl() {
    // Applies only if the control is destroyed without onExit. The director is checked first
    // because it may already be gone at shutdown.
    if (m_registered && Director::hasInstance())
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void RotaryControl::setValue(float value) {
    if (!std::isfinite(value))
        return;
    value = std::clamp(value, m_minimum, m_maximum);
    // An unchanged value sends no event, which also ends the recursion when a handler sets the
    // same value again.
    if (value == m_value)
        return;
    m_value = value;
    updateLook();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void RotaryControl::setMinimumValue(float minimum) {
    m_minimum = minimum;
    // The other limit follows, because the clamp in setValue needs a minimum no greater than the
    // maximum.
    if (m_maximum < m_minimum)
        m_maximum = m_minimum;
    setValue(m_value);
    // Needed even when the value stays the same, since its share of the range changes: 50 in
    // 0..100 is one half, but in 25..100 it is one third.
    updateLook();
}

void RotaryControl::setMaximumValue(float maximum) {
    m_maximum = maximum;
    if (m_minimum > m_maximum)
        m_minimum = m_maximum;
    setValue(m_value);
    updateLook();
}

void RotaryControl::updateLook() {
    const float range = m_maximum - m_minimum;
    // An empty range counts as 0. A value of 30 in 20..60 gives 0.25: 25 percent on the timer,
    // which sweeps 90 degrees, and 90 degrees on the knob.
    const float fraction = range > 0.0f ? (m_value - m_minimum) / range : 0.0f;
    if (m_progress)
        m_progress->setPercentage(fraction * 100.0f);
    if (m_knob)
        m_knob->setRotation(fraction * 360.0f);
}

void RotaryControl::addHandler(const void* target, Handler handler, ControlEvent events) {
    // Entries are not merged, so a target added twice is called twice. The events are kept as a
    // bit mask, and one entry can listen to several.
    if (handler)
        m_handlers.push_back({target, std::move(handler), static_cast<unsigned>(events)});
}

void RotaryControl::removeHandlers(const void* target) {
    std::erase_if(m_handlers, [target](const HandlerEntry& entry) { return entry.target == target; });
}

void RotaryControl::sendActionsForControlEvents(ControlEvent events) {
    // A handler may remove handlers or the control itself: work on a copy, keep the control alive.
    RefPtr<RotaryControl> keepAlive(this);
    const std::vector<HandlerEntry> handlers = m_handlers;
    for (const HandlerEntry& entry : handlers) {
        if (entry.events & static_cast<unsigned>(events))
            entry.handler(this, events);
    }
}

void RotaryControl::onEnter() {
    Node::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kMenuHandlerPriority, true);
    m_registered = true;
}

void RotaryControl::onExit() {
    if (m_registered)
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    m_registered = false;
    // Without this, leaving in the middle of a drag would make touchBegan refuse later touches.
    m_tracking = false;
    Node::onExit();
}

bool RotaryControl::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

float RotaryControl::angleOfWorldPoint(const Point& worldPoint) const {
    const Point local = convertToNodeSpace(worldPoint);
    const Point d(local.x - getContentSize().width / 2.0f, local.y - getContentSize().height / 2.0f);
    // Zero is straight up and angles grow clockwise, but the range is -180..180: right is 90, left
    // is -90, and the jump lies at the bottom.
    return std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
}

bool RotaryControl::touchBegan(Touch* touch) {
    if (m_tracking || !m_enabled || !isVisibleInTree())
        return false;
    const Point local = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    // The touch area is a circle around the centre; a 100 x 80 control accepts touches up to 50
    // away.
    const float radius = std::max(size.width, size.height) / 2.0f;
    const float dx = local.x - size.width / 2.0f, dy = local.y - size.height / 2.0f;
    if (dx * dx + dy * dy > radius * radius)
        return false;
    m_tracking = true;
    // Grabbing only records the angle and leaves the value alone, so the knob does not jump to the
    // finger.
    m_lastAngle = angleOfWorldPoint(touch->getLocation());
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void RotaryControl::touchMoved(Touch* touch) {
    if (!m_tracking)
        return;
    // Right at the centre the angle swings wildly: ignore the finger there.
    const Point local = convertToNodeSpace(touch->getLocation());
    const float dx = local.x - getContentSize().width / 2.0f, dy = local.y - getContentSize().height / 2.0f;
    // The last angle is kept here, so the next move outside the dead zone is measured from where
    // the finger was before entering it.
    if (dx * dx + dy * dy < kDeadRadius * kDeadRadius)
        return;
    const float angle = angleOfWorldPoint(touch->getLocation());
    float delta = angle - m_lastAngle;
    // The short way round, so crossing six o'clock does not jump a whole turn.
    if (delta > 180.0f)
        delta -= 360.0f;
    // Going from 170 to -170 gives -340, which becomes 20: a small clockwise step that adds about
    // 5.6 on a range of 100.
    if (delta < -180.0f)
        delta += 360.0f;
    // Stored even when the value is stuck at a limit, so turning back takes effect at once.
    m_lastAngle = angle;
    setValue(m_value + delta / 360.0f * (m_maximum - m_minimum));
}

void RotaryControl::touchEnded(Touch* touch) {
    // The final position is applied before tracking ends, because touchMoved ignores touches
    // afterwards.
    touchMoved(touch);
    m_tracking = false;
}

void RotaryControl::touchCancelled(Touch* touch) {
    (void)touch;
    // The value reached so far is kept and not restored.
    m_tracking = false;
}

}  // namespace engine
