// The particle liquids on real Box2D worlds, against known physics.
#include "engine/physics/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/ParticleStep.h"

namespace {

using engine::b2ParticleDef;
using engine::b2ParticleSystem;
using engine::b2ParticleSystemDef;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = 0.12f;
// This is 0.75 of the 0.24 particle diameter, so neighbours made at this spacing start out
// overlapping instead of just touching.
constexpr float kPitch = 0.18f;

// A world with one particle system, built and torn down together. `system` is a raw pointer that
// the destructor gives back, so neither it nor its buffers may be used afterwards.
class Liquid {
  public:
    explicit Liquid(b2ParticleSystemDef def = gameDef()) : world(b2Vec2(0.0f, -10.0f)) {
        system = engine::createParticleSystem(&world, &def);
    }
    // A destructor's body runs before the members are destroyed, so `world` is still alive while
    // the system and any remaining particle steps are removed from it.
    ~Liquid() {
        engine::destroyParticleSystem(system);
        engine::removeParticleSteps(&world);
    }
    // Static, because the default constructor argument calls it before an object exists. Tests
    // that need a variation change one field and pass the result in.
    static b2ParticleSystemDef gameDef() {
        b2ParticleSystemDef def;
        def.radius = kRadius;
        def.pressureStrength = 0.05f;
        def.dampingStrength = 1.0f;
        return def;
    }
    // Each step is the same 1/60 s, so 60 steps are one second of simulated time. `iterations`
    // sets the particle substeps inside a step. With zero steps nothing happens, which the
    // one-step lifetime case relies on.
    void step(int steps = 1, int iterations = 1) {
        for (int i = 0; i < steps; ++i)
            engine::stepWorld(&world, kDt, 8, 3, iterations);
    }
    // Returns the new particle's index, or b2_invalidParticleIndex when the system is at its
    // maximum count. An index holds only until a step removes an earlier particle: the later ones
    // then move down.
    int32 add(b2Vec2 position, b2Vec2 velocity = b2Vec2(0.0f, 0.0f),
              uint32_t flags = engine::b2_waterParticle) {
        b2ParticleDef def;
        def.flags = flags;
        def.position = position;
        def.velocity = velocity;
        return system->CreateParticle(def);
    }
    // The body stays at the origin and the fixture carries the offset, so the arguments are world
    // coordinates. SetAsBox wants half sizes and a centre: left -1 and right 3.7 give a half width
    // of 2.35 about x = 1.35.
    b2Body* staticBox(float left, float bottom, float right, float top) {
        b2BodyDef def;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f * (right - left), 0.5f * (top - bottom),
                     b2Vec2(0.5f * (left + right), 0.5f * (bottom + top)), 0.0f);
        body->CreateFixture(&box, 0.0f);
        return body;
    }
    // A floor at y = 0 and two walls, `width` apart inside.
    void openBox(float width, float height) {
        staticBox(-1.0f, -1.0f, width + 1.0f, 0.0f);
        staticBox(-1.0f, 0.0f, 0.0f, height);
        staticBox(width, 0.0f, width + 1.0f, height);
    }
    // Centres sit half a pitch in from the edges, so a block of n columns fits a box n * kPitch
    // wide: 15 columns in 2.7 m go from x = 0.09 to 2.61. Rows are made from the bottom up, which
    // fixes the index order.
    void block(int columns, int rows, float left = 0.0f, float bottom = 0.0f) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                add(b2Vec2(left + (0.5f + float(c)) * kPitch, bottom + (0.5f + float(r)) * kPitch));
    }
    // Needs at least one particle: with none the division is 0.0 / 0 and the result is not a
    // number.
    double meanHeight() const {
        double sum = 0.0;
        for (int32 i = 0; i < system->GetParticleCount(); ++i)
            sum += system->GetPositionBuffer()[i].y;
        return sum / system->GetParticleCount();
    }
    float lowestY() const {
        float lowest = b2_maxFloat;
        for (int32 i = 0; i < system->GetParticleCount(); ++i)
            lowest = std::min(lowest, system->GetPositionBuffer()[i].y);
        return lowest;
    }

    b2World world;
    b2ParticleSystem* system;
};

TEST(ParticleSystem, AFreeParticleFallsLikeABody) {
    Liquid liquid;
    liquid.add(b2Vec2(0.0f, 100.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(50.0f, 100.0f);
    b2Body* body = liquid.world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.1f;
    body->CreateFixture(&circle, 1.0f);
    liquid.step(60);
    // Both integrate semi-implicitly: after n steps the drop is g dt² n (n + 1) / 2.
    float expected = 100.0f - 10.0f * kDt * kDt * 60.0f * 61.0f / 2.0f;
    // Sixty steps make the expected height 100 - 5.083 = 94.917. The continuous formula would give
    // 95.0, which the 1e-3 tolerance tells apart.
    const b2Vec2& p = liquid.system->GetPositionBuffer()[0];
    EXPECT_NEAR(p.y, expected, 1e-3f);
    EXPECT_NEAR(p.y, body->GetPosition().y, 1e-3f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_NEAR(liquid.system->GetVelocityBuffer()[0].y, -10.0f, 1e-3f);
}

TEST(ParticleSystem, GravityScaleScalesTheFall) {
    b2ParticleSystemDef def = Liquid::gameDef();
    def.gravityScale = 0.5f;
    Liquid liquid(def);
    liquid.add(b2Vec2(0.0f, 0.0f));
    liquid.step(60);
    EXPECT_NEAR(liquid.system->GetVelocityBuffer()[0].y, -5.0f, 1e-3f);
}

TEST(ParticleSystem, ARestingColumnKeepsItsVolume) {
    Liquid liquid;
    // The box is exactly as wide as the block, 2.7 m, so a change of volume shows as a change of
    // height. The rest value is the mean of the starting centres, 20 * 0.18 / 2 = 1.8 m, which
    // makes the ratio 1 at the start.
    const int columns = 15, rows = 20;
    liquid.openBox(columns * kPitch, 10.0f);
    liquid.block(columns, rows);
    // Measured: the column stays between 0.98 and 1.06 of the height it was made at (it breathes
    // a little; it does not sink).
    double rest = rows * kPitch / 2.0;
    for (int s = 0; s < 1200; s += 60) {
        liquid.step(60);
        double ratio = liquid.meanHeight() / rest;
        EXPECT_GT(ratio, 0.95) << "step " << s + 60;
        EXPECT_LT(ratio, 1.09) << "step " << s + 60;
    }
    EXPECT_GT(liquid.lowestY(), 0.0f);
}

// One obstacle and the speed it is hit at. At 90 m/s a particle covers 1.5 m in a step and at 400
// m/s about 6.7 m, while the thin box is 0.04 m high and the edge and chain have no thickness at
// all.
struct Obstacle {
    const char* name;
    float speed;  // m/s, straight down
};

class NoTunnelling : public ::testing::TestWithParam<Obstacle> {};

// A thin box, a circle, a triangle, a two-sided edge and a chain, each hit from above.
TEST_P(NoTunnelling, FastParticlesStopOnTheObstacle) {
    const std::string name = GetParam().name;
    Liquid liquid;
    b2BodyDef bodyDef;
    b2Body* body = liquid.world.CreateBody(&bodyDef);
    if (name == "box") {
        b2PolygonShape box;
        box.SetAsBox(20.0f, 0.02f);
        body->CreateFixture(&box, 0.0f);
    } else if (name == "circle") {
        b2CircleShape circle;
        circle.m_radius = 5.0f;
        circle.m_p.Set(0.0f, -5.0f);
        body->CreateFixture(&circle, 0.0f);
    } else if (name == "polygon") {
        b2Vec2 points[3] = {b2Vec2(-20.0f, 0.0f), b2Vec2(20.0f, 0.0f), b2Vec2(0.0f, -0.05f)};
        b2PolygonShape triangle;
        triangle.Set(points, 3);
        body->CreateFixture(&triangle, 0.0f);
    } else if (name == "edge") {
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(-20.0f, 0.0f), b2Vec2(20.0f, 0.0f));
        body->CreateFixture(&edge, 0.0f);
    } else {
        // The inner joints at x = -1 and x = 1 lie under drops 5 and 15 of the loop below, so
        // landing on a vertex is tested as well as landing on a segment. The extra end points
        // continue the line straight on.
        b2Vec2 points[4] = {b2Vec2(-20.0f, 0.0f), b2Vec2(-1.0f, 0.0f), b2Vec2(1.0f, 0.0f),
                            b2Vec2(20.0f, 0.0f)};
        b2ChainShape chain;
        chain.CreateChain(points, 4, b2Vec2(-21.0f, 0.0f), b2Vec2(21.0f, 0.0f));
        body->CreateFixture(&chain, 0.0f);
    }
    // x goes from -2 to 1.8 and the height from 3 to about 10 in steps of 0.37 m, so the drops
    // reach the obstacle at different moments within a step.
    for (int i = 0; i < 20; ++i)
        liquid.add(b2Vec2(-2.0f + 0.2f * float(i), 3.0f + 0.37f * float(i)), b2Vec2(0.0f, -GetParam().speed));
    // Every obstacle's top is y = 0, 20 m either way (wider than the drops spread), except the
    // circle's, which curves down from there.
    auto outside = [&](b2Vec2 p) {
        // The circle needs its own test because its surface falls below y = 0 to the sides: at x =
        // 2 it is at about -0.42, where a drop can be outside although p.y is negative.
        return name == "circle" ? (p - b2Vec2(0.0f, -5.0f)).Length() > 5.0f : p.y > 0.0f;
    };
    for (int s = 0; s < 120; ++s) {
        liquid.step();
        for (int32 i = 0; i < liquid.system->GetParticleCount(); ++i)
            ASSERT_TRUE(outside(liquid.system->GetPositionBuffer()[i]))
                << name << " at step " << s << " particle " << i << " at "
                << liquid.system->GetPositionBuffer()[i].x << ", " << liquid.system->GetPositionBuffer()[i].y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, NoTunnelling,
                         ::testing::Values(Obstacle{"box", 90.0f}, Obstacle{"box", 400.0f},
                                           Obstacle{"circle", 90.0f}, Obstacle{"polygon", 90.0f},
                                           Obstacle{"edge", 90.0f}, Obstacle{"edge", 400.0f},
                                           Obstacle{"chain", 90.0f}, Obstacle{"chain", 400.0f}));

TEST(ParticleSystem, AChainStopsParticlesFromBehindToo) {
    Liquid liquid;
    b2BodyDef bodyDef;
    b2Body* body = liquid.world.CreateBody(&bodyDef);
    // The points run right to left, the reverse of the chain in NoTunnelling, so both directions
    // are hit from above.
    b2Vec2 points[2] = {b2Vec2(5.0f, 0.0f), b2Vec2(-5.0f, 0.0f)};  // its solid side faces down
    b2ChainShape chain;
    chain.CreateChain(points, 2, b2Vec2(6.0f, 0.0f), b2Vec2(-6.0f, 0.0f));
    body->CreateFixture(&chain, 0.0f);
    liquid.add(b2Vec2(0.0f, 2.0f), b2Vec2(0.0f, -200.0f));
    liquid.step(30);
    EXPECT_GT(liquid.lowestY(), 0.0f);
}

TEST(ParticleSystem, SensorsLetParticlesThrough) {
    Liquid liquid;
    b2BodyDef bodyDef;
    b2Body* body = liquid.world.CreateBody(&bodyDef);
    b2PolygonShape box;
    box.SetAsBox(5.0f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
    liquid.add(b2Vec2(0.0f, 2.0f));
    liquid.step(60);
    EXPECT_LT(liquid.lowestY(), -1.0f);
}

TEST(ParticleSystem, ARisingKinematicPlatformLiftsTheLiquid) {
    Liquid liquid;
    b2BodyDef def;
    def.type = b2_kinematicBody;
    b2Body* platform = liquid.world.CreateBody(&def);
    b2PolygonShape box;  // a cup: a floor and two walls
    box.SetAsBox(1.0f, 0.1f);
    platform->CreateFixture(&box, 0.0f);
    box.SetAsBox(0.1f, 0.5f, b2Vec2(-1.1f, 0.4f), 0.0f);
    platform->CreateFixture(&box, 0.0f);
    box.SetAsBox(0.1f, 0.5f, b2Vec2(1.1f, 0.4f), 0.0f);
    platform->CreateFixture(&box, 0.0f);
    // The liquid is 1.8 m wide between walls 2 m apart and starts on the floor's top face at 0.1.
    // It gets a second to settle before the platform moves.
    liquid.block(10, 2, -0.9f, 0.1f);
    liquid.step(60);
    platform->SetLinearVelocity(b2Vec2(0.0f, 1.0f));
    liquid.step(60);
    EXPECT_GT(liquid.lowestY(), platform->GetPosition().y + 0.1f);
    EXPECT_GT(platform->GetPosition().y, 0.9f);
}

struct AgeCase {
    float granularity;
    float lifetime;
    int stepsAlive;  // alive after this many steps of 1/60 s, gone after one more
};

class DestructionByAge : public ::testing::TestWithParam<AgeCase> {};

// Lifetimes are rounded to the nearest whole granule, with at least one. The count is checked on
// both sides of the last step, so dying a step early fails as much as dying a step late.
TEST_P(DestructionByAge, ParticlesDieAtTheirLifetimeRoundedToTheGranularity) {
    b2ParticleSystemDef def = Liquid::gameDef();
    def.lifetimeGranularity = GetParam().granularity;
    Liquid liquid(def);
    int32 index = liquid.add(b2Vec2(0.0f, 0.0f));
    liquid.system->SetParticleLifetime(index, GetParam().lifetime);
    liquid.step(GetParam().stepsAlive);
    EXPECT_EQ(liquid.system->GetParticleCount(), 1);
    EXPECT_GT(liquid.system->GetParticleLifetime(0), 0.0f);
    liquid.step();
    EXPECT_EQ(liquid.system->GetParticleCount(), 0);
}

// With 0.25 s granules, 0.6 s is 2.4 granules and becomes 2, or 30 steps; 0.7 s is 2.8 and becomes
// 3, or 45 steps; 0.01 s is raised to 1, or 15 steps. Each row holds one step fewer than that.
INSTANTIATE_TEST_SUITE_P(Granularities, DestructionByAge,
                         ::testing::Values(AgeCase{1.0f / 60.0f, 3.5f, 209},  // a faucet's drop: 210 steps
                                           AgeCase{1.0f / 60.0f, 1.0f / 60.0f, 0},
                                           AgeCase{0.25f, 0.6f, 29},     // 0.6 s keeps 0.5 s
                                           AgeCase{0.25f, 0.7f, 44},     // 0.7 s keeps 0.75 s
                                           AgeCase{0.25f, 0.01f, 14}));  // never less than one granule

TEST(ParticleSystem, WithoutDestructionByAgeLifetimesAreKeptButNothingDies) {
    Liquid liquid;
    liquid.system->SetDestructionByAge(false);
    int32 index = liquid.add(b2Vec2(0.0f, 0.0f));
    liquid.system->SetParticleLifetime(index, 0.5f);
    liquid.step(60);
    EXPECT_EQ(liquid.system->GetParticleCount(), 1);
    // One second has passed of a 0.5 s lifetime, which leaves 0.5 - 1.0: the remaining time counts
    // on below zero.
    EXPECT_FLOAT_EQ(liquid.system->GetParticleLifetime(0), 0.0f - 0.5f);
}

TEST(ParticleSystem, TheMaximumCountRefusesMoreUntilAParticleIsGone) {
    Liquid liquid;
    liquid.system->SetMaxParticleCount(600);
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(liquid.add(b2Vec2(float(i % 30) * 0.3f, float(i / 30) * 0.3f)), i);
    EXPECT_EQ(liquid.add(b2Vec2(0.0f, 50.0f)), engine::b2_invalidParticleIndex);
    EXPECT_EQ(liquid.system->GetParticleCount(), 600);
    liquid.system->DestroyParticle(0);
    // Still counted until the step removes it.
    EXPECT_EQ(liquid.add(b2Vec2(0.0f, 50.0f)), engine::b2_invalidParticleIndex);
    liquid.step();
    EXPECT_EQ(liquid.system->GetParticleCount(), 599);
    // The removal closed the gap, so the new particle takes the last index, 599, and not the freed
    // 0.
    EXPECT_EQ(liquid.add(b2Vec2(0.0f, 50.0f)), 599);
}

TEST(ParticleSystem, DestroyedParticlesLeaveAtTheNextStepAndTheRestKeepTheirOrder) {
    Liquid liquid;
    struct Listener : engine::b2ParticleDestructionListener {
        std::vector<int32> gone;
        void SayGoodbye(b2ParticleSystem*, int32 index) override { gone.push_back(index); }
    } listener;
    liquid.system->SetDestructionListener(&listener);
    for (int i = 0; i < 5; ++i) {
        b2ParticleDef def;
        def.position.Set(float(i) * 10.0f, 0.0f);
        def.color = engine::b2ParticleColor(uint8_t(i), 0, 0, 255);
        liquid.system->CreateParticle(def);
    }
    liquid.system->DestroyParticle(1);
    // Only this call asks for the listener, so SayGoodbye hears of 3 and not of 1. It gets the
    // index from before the survivors 2 and 4 move down to 1 and 2.
    liquid.system->DestroyParticle(3, true);
    EXPECT_EQ(liquid.system->GetParticleCount(), 5);
    EXPECT_TRUE(liquid.system->GetFlagsBuffer()[1] & engine::b2_zombieParticle);
    liquid.step();
    ASSERT_EQ(liquid.system->GetParticleCount(), 3);
    EXPECT_EQ(listener.gone, std::vector<int32>{3});
    const engine::b2ParticleColor* colors = liquid.system->GetColorBuffer();
    EXPECT_EQ(colors[0].r, 0);
    EXPECT_EQ(colors[1].r, 2);
    EXPECT_EQ(colors[2].r, 4);
    EXPECT_FLOAT_EQ(liquid.system->GetPositionBuffer()[2].x, 40.0f);
}

TEST(ParticleSystem, GroupsCountTheirParticlesAndDieWithThem) {
    Liquid liquid;
    engine::b2ParticleGroup* group = liquid.system->CreateParticleGroup(engine::b2ParticleGroupDef());
    for (int i = 0; i < 3; ++i) {
        b2ParticleDef def;
        def.position.Set(float(i), 0.0f);
        def.group = group;
        liquid.system->CreateParticle(def);
    }
    liquid.add(b2Vec2(10.0f, 0.0f));
    EXPECT_EQ(group->GetParticleCount(), 3);
    EXPECT_EQ(liquid.system->GetGroupBuffer()[0], group);
    liquid.system->DestroyParticle(0);
    liquid.step();
    EXPECT_EQ(group->GetParticleCount(), 2);
    // The group leaves the group count at once. After the next step its two remaining particles
    // are gone too, which leaves the ungrouped one.
    liquid.system->DestroyParticleGroup(group);
    EXPECT_EQ(liquid.system->GetParticleGroupCount(), 0);
    liquid.step();
    EXPECT_EQ(liquid.system->GetParticleCount(), 1);
}

TEST(ParticleSystem, ALightBoxFloatsOnAPool) {
    Liquid liquid;
    const int columns = 30, rows = 12;
    liquid.openBox(columns * kPitch, 10.0f);
    liquid.block(columns, rows);
    liquid.step(120);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(columns * kPitch / 2.0f, 0.3f);  // let go under water, near the floor
    b2Body* box = liquid.world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(0.4f, 0.2f);
    box->CreateFixture(&shape, 0.3f);  // 0.3 of the liquid's density
    liquid.step(600);
    // 12 * 0.18 = 2.16 m. Floating with 0.3 of its 0.4 m height submerged, the box would have its
    // centre 0.08 m above that, near 2.24; the limits 1.76 and 2.76 leave room for bobbing.
    float surface = float(rows * kPitch);
    EXPECT_GT(box->GetPosition().y, surface - 0.4f);
    EXPECT_LT(box->GetPosition().y, surface + 0.6f);
}

TEST(ParticleSystem, AJetPushesADynamicBox) {
    Liquid liquid;
    liquid.staticBox(-10.0f, -1.0f, 20.0f, 0.0f);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(3.0f, 0.25f);
    b2Body* box = liquid.world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(0.25f, 0.25f);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    // Box2D mixes friction as the root of the product, so zero here cancels the floor's share and
    // the jet does not have to overcome any.
    fixture.friction = 0.0f;
    box->CreateFixture(&fixture);
    for (int s = 0; s < 120; ++s) {
        liquid.add(b2Vec2(0.0f, 0.25f), b2Vec2(10.0f, 0.0f));
        liquid.step();
    }
    EXPECT_GT(box->GetLinearVelocity().x, 0.1f);
    EXPECT_GT(box->GetPosition().x, 3.05f);
}

TEST(ParticleSystem, ViscousParticlesMoveTogether) {
    auto spread = [](uint32_t flags) {
        b2ParticleSystemDef def = Liquid::gameDef();
        def.dampingStrength = 0.0f;
        Liquid liquid(def);
        liquid.world.SetGravity(b2Vec2(0.0f, 0.0f));
        // Neighbours start with opposite speeds of 1 m/s and overlap at this spacing. The sum of
        // speeds starts at 10 and falls as viscosity evens them out.
        for (int i = 0; i < 10; ++i)
            liquid.add(b2Vec2(float(i) * kPitch, 0.0f), b2Vec2(0.0f, i % 2 ? 1.0f : -1.0f), flags);
        liquid.step(30);
        float sum = 0.0f;
        for (int i = 0; i < 10; ++i)
            sum += std::fabs(liquid.system->GetVelocityBuffer()[i].y);
        return sum;
    };
    EXPECT_LT(spread(engine::b2_viscousParticle), 0.7f * spread(engine::b2_waterParticle));
}

TEST(ParticleSystem, TheSameRunGivesTheSamePositionsBitForBit) {
    auto run = []() {
        Liquid liquid;
        liquid.openBox(6.0f, 10.0f);
        liquid.block(12, 20);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(4.0f, 5.0f);
        b2Body* box = liquid.world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.3f, 0.3f);
        box->CreateFixture(&shape, 0.5f);
        std::vector<b2Vec2> positions;
        for (int s = 0; s < 200; ++s) {
            if (s % 10 == 0)
                liquid.add(b2Vec2(5.0f, 8.0f), b2Vec2(-20.0f, 0.0f));
            if (s == 100)
                liquid.system->DestroyParticle(7);
            liquid.step();
        }
        positions.assign(liquid.system->GetPositionBuffer(),
                         liquid.system->GetPositionBuffer() + liquid.system->GetParticleCount());
        positions.push_back(box->GetPosition());
        return positions;
    };
    std::vector<b2Vec2> first = run(), second = run();
    // This must come first, as the memcmp below reads first.size() elements from both vectors.
    // Comparing bytes is stricter than ==, since it also tells 0 from -0.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(b2Vec2)), 0);
}

TEST(ParticleSystem, SubstepsFollowTheIterationCount) {
    Liquid once, thrice;
    once.add(b2Vec2(0.0f, 0.0f));
    thrice.add(b2Vec2(0.0f, 0.0f));
    once.step(1, 1);
    thrice.step(1, 3);
    // Three substeps of a third: the fall is (1 + 2 + 3) / 9 of g dt² instead of g dt².
    EXPECT_NEAR(once.system->GetPositionBuffer()[0].y, -10.0f * kDt * kDt, 1e-6f);
    EXPECT_NEAR(thrice.system->GetPositionBuffer()[0].y, -10.0f * kDt * kDt * 6.0f / 9.0f, 1e-6f);
}

// Creating a system registers one particle step with the world, and destroying it takes that step
// off again. A null world gives a null system, and destroying null does nothing.
TEST(ParticleSystem, CreateAndDestroyThroughTheWorld) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2ParticleSystemDef def;
    b2ParticleSystem* system = engine::createParticleSystem(&world, &def);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(engine::particleStepCount(&world), 1u);
    EXPECT_EQ(system->GetWorld(), &world);
    EXPECT_EQ(engine::createParticleSystem(nullptr, &def), nullptr);
    engine::destroyParticleSystem(system);
    EXPECT_EQ(engine::particleStepCount(&world), 0u);
    engine::destroyParticleSystem(nullptr);
}

}  // namespace
