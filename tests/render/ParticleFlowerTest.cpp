/*
 * Steps a particle emitter by hand at 60 updates a second and checks how many particles live, what
 * they draw, and that its randomness leaves std::rand alone. No clock is involved, so the counts
 * follow from the number of updates.
 */
#include "engine/scene/ParticleFlower.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/NullRenderer.h"

using namespace engine;

TEST(ParticleFlower, EmitsAtItsRateUpToTheTotalThenParticlesDieAfterTheDuration) {
    ParticleFlower* flower = ParticleFlower::createWithTotalParticles(50);
    flower->setEmissionRate(100);
    flower->setLife(1.0f);
    // Without variation each particle lives exactly one second, which makes the counts below
    // predictable.
    flower->setLifeVar(0.0f);
    flower->setDuration(0.5f);
    for (int i = 0; i < 15; ++i)
        flower->update(1.0f / 60);  // a quarter second
    // 15 updates are 0.25 s, and at 100 a second that is 25 particles, give or take rounding in
    // the steps.
    EXPECT_NEAR(flower->getParticleCount(), 25u, 2u);
    // This brings the time to 0.75 s, past the 0.5 s duration but before the first particle is a
    // second old.
    for (int i = 0; i < 30; ++i)
        flower->update(1.0f / 60);
    EXPECT_EQ(flower->getParticleCount(), 50u);  // capped
    EXPECT_FALSE(flower->isActive());
    // At 115 updates, about 1.9 s, even a particle born at 0.5 s has passed the end of its life at
    // 1.5 s.
    for (int i = 0; i < 70; ++i)
        flower->update(1.0f / 60);
    EXPECT_EQ(flower->getParticleCount(), 0u);
}

TEST(ParticleFlower, DrawsAdditiveTexturedQuadsAroundItsPosition) {
    ParticleFlower* flower = ParticleFlower::create();
    flower->setPosition(Point(240, 400));
    for (int i = 0; i < 30; ++i)
        flower->update(1.0f / 60);
    NullRenderer renderer;
    renderer.beginFrame(Color4F());
    flower->visit(renderer, AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    ASSERT_EQ(renderer.getQuads().size(), flower->getParticleCount());
    ASSERT_GT(renderer.getQuads().size(), 0u);
    // All particles share one texture and blend mode, so the whole flower is a single call.
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 1u);
    for (const auto& drawn : renderer.getQuads()) {
        EXPECT_EQ(drawn.blend, BlendMode::Additive);
        EXPECT_EQ(drawn.texture, flower->getTexture());
        EXPECT_NEAR(drawn.quad.bl.position.x, 240, 120);
        EXPECT_NEAR(drawn.quad.bl.position.y, 400, 120);
    }
}

TEST(ParticleFlower, UsesTheCosmeticStreamNotTheGames) {
    std::srand(1234);
    const int expected[] = {std::rand(), std::rand()};
    // Seeding again replays the same sequence. One call to std::rand by the emitter would shift
    // it, and the two values below would differ.
    std::srand(1234);
    ParticleFlower* flower = ParticleFlower::create();
    for (int i = 0; i < 60; ++i)
        flower->update(1.0f / 60);
    EXPECT_EQ(std::rand(), expected[0]);
    EXPECT_EQ(std::rand(), expected[1]);
}
