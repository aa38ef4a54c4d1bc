/*
 * Blends each colour channel from the colour captured at start, not the current one, so rounding
 * errors don't build up from step to step.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return createAutoreleased<TintTo>(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
    m_to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target)
        return;
    auto mix = [t](uint8_t from, uint8_t to) {
        // Rounds to nearest: 0 to 255 at t = 0.5 gives 127.5, stored as 128. A t outside 0..1 can
        // wrap in the cast.
        return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
    };
    m_target->setColor(Color3B(mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)));
}

}  // namespace engine
