/*
 * Sets up one particle emitter and hands it to the parent, which keeps it until it removes itself.
 */
#include "Game/FeedbackBurst.h"

#include "engine/scene/ParticleFlower.h"

namespace FeedbackBurst {

namespace {
constexpr unsigned kSparks = 24;
constexpr float kEmitSeconds = 0.08f;
constexpr int kZ = 90;  // over the level's objects, under the HUD and the panels
}  // namespace

void burst(engine::Node* parent, const engine::Point& at, const engine::Color4F& colour) {
    if (!parent)
        return;
    engine::ParticleFlower* sparks = engine::ParticleFlower::createWithTotalParticles(kSparks);
    if (!sparks)
        return;
    sparks->setDuration(kEmitSeconds);
    // 24 sparks / 0.08 s = 300 a second, so the whole pool leaves within the emission time and
    // reads as a single pop.
    sparks->setEmissionRate(static_cast<float>(kSparks) / kEmitSeconds);
    sparks->setLife(0.35f);
    sparks->setLifeVar(0.1f);
    sparks->setSpeed(170.0f);
    sparks->setSpeedVar(50.0f);
    sparks->setStartSize(14.0f);
    sparks->setStartSizeVar(6.0f);
    sparks->setStartColor(colour);
    sparks->setStartColorVar(engine::Color4F{0.1f, 0.1f, 0.1f, 0.0f});
    // The same colour at zero alpha, so a spark fades out instead of changing hue.
    sparks->setEndColor(engine::Color4F{colour.r, colour.g, colour.b, 0.0f});
    sparks->setAutoRemoveOnFinish(true);
    sparks->setPosition(at);
    parent->addChild(sparks, kZ);
}

}  // namespace FeedbackBurst
