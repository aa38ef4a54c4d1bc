/*
 * Drives a real Box2D world through engine::stepWorld and records in a vector which registered
 * particle steps ran, and in what order. A step is looked up by world and owner pointer, so the
 * two local ints serve only as distinct addresses.
 */
#include "engine/physics/ParticleStep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ParticleStep, StepsRunAfterTheWorldStepOncePerOwnerUntilRemoved) {
    b2World world(b2Vec2(0.0f, -9.8f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    std::vector<int> calls;
    int ownerA = 0, ownerB = 0;
    engine::addParticleStep(&world, &ownerA, [&](float, int) { calls.push_back(1); });
    engine::addParticleStep(&world, &ownerA, [&](float dt, int iterations) {  // replaces the first
        EXPECT_FLOAT_EQ(dt, 0.5f);
        EXPECT_EQ(iterations, 3);
        EXPECT_LT(body->GetLinearVelocity().y, 0.0f);  // the world has already stepped
        calls.push_back(2);
    });
    engine::addParticleStep(&world, &ownerB, [&](float, int) {
        calls.push_back(3);
        engine::removeParticleStep(&world, &ownerB);  // a step may remove itself
    });
    engine::stepWorld(&world, 0.5f, 8, 3, 3);
    engine::stepWorld(&world, 0.5f, 8, 3, 3);
    // The first stepWorld gives 2 then 3, and owner B's step removes itself while it runs, so the
    // second gives only 2. The 1 is absent because owner A's second registration took the place of
    // the first.
    EXPECT_EQ(calls, (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(engine::particleStepCount(&world), 1u);
    engine::removeParticleSteps(&world);
    EXPECT_EQ(engine::particleStepCount(&world), 0u);
    engine::stepWorld(nullptr, 0.5f, 8, 3, 3);  // no world: nothing
}

}  // namespace
