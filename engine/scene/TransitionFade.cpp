/*
 * Shows one scene at a time under a solid colour layer, and changes only that layer's opacity as
 * the base class reports progress. The base class swaps the scenes before it reports progress, so
 * visit picks the scene from hasSwapped and keeps no time of its own. The layer is visited last,
 * which puts the colour over the scene.
 */
#include "engine/scene/TransitionFade.h"

#include <cmath>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (transition->init(duration, scene, color)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene))
        return false;
    m_fadeColor = color;
    m_colorLayer = LayerColor::create(Color4B(color, 0));
    return m_colorLayer.get() != nullptr;
}

TransitionFade::~TransitionFade() = default;

void TransitionFade::onProgress(float progress) {
    // Up to full colour at half time, back down to nothing at the end.
    const float coverage = progress <= 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
    const float clamped = coverage < 0.0f ? 0.0f : (coverage > 1.0f ? 1.0f : coverage);
    // Progress 0.25 gives coverage 0.5 and opacity 128 (127.5 rounded up), and 0.75 gives the same
    // on the way down.
    m_colorLayer->setOpacity(static_cast<uint8_t>(std::lround(clamped * 255.0f)));
}

uint8_t TransitionFade::getFadeOpacity() const {
    return m_colorLayer->getOpacity();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!isVisible())
        return;
    Scene* shown = hasSwapped() ? getInScene() : getOutScene();
    if (shown)
        shown->visit(renderer, parentToWorld, parentOpacity);
    m_colorLayer->visit(renderer, parentToWorld, parentOpacity);
}

}  // namespace engine
