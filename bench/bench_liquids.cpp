// The liquid step at the game's sizes: faucets pouring at 60 drops a second into a level-sized
// world (drops live 3.5 s, so each levels off at about 210), with the world step they follow.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "Game/RadialEmitter.h"
#include "engine/physics/ParticleStep.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/platform/GameRandom.h"

namespace {

// A ready-made level with its faucets already running: the constructor builds the walls, sets up
// one particle system and one emitter per faucet, and steps until the drop count is steady, so a
// benchmark times only the settled state. The particle systems are created with the address of
// `world`, so the object must stay where it was built.
struct PouringLevel {
    explicit PouringLevel(int faucets) : world(b2Vec2(0.0f, -10.0f)) {
        // A 15 x 26 m level: a floor, two walls and a shelf the water runs along.
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape box;
        // Half sizes around a centre: the floor spans x 0 to 15 and y 0.5 to 1.5, and the walls
        // start at its top.
        box.SetAsBox(7.5f, 0.5f, b2Vec2(7.5f, 1.0f), 0.0f);
        ground->CreateFixture(&box, 0.0f);
        // Tilted by -0.2 radians, so the right end is lower: about y 7.4 against 8.6 at the left.
        box.SetAsBox(3.0f, 0.2f, b2Vec2(5.0f, 8.0f), -0.2f);
        ground->CreateFixture(&box, 0.0f);
        b2EdgeShape wall;
        wall.SetTwoSided(b2Vec2(0.0f, 1.5f), b2Vec2(0.0f, 26.0f));
        ground->CreateFixture(&wall, 0.0f);
        wall.SetTwoSided(b2Vec2(15.0f, 1.5f), b2Vec2(15.0f, 26.0f));
        ground->CreateFixture(&wall, 0.0f);
        // Reseeding for each level gives every run the same random sequence.
        engine::seedGameRandom(engine::kDefaultGameSeed);
        for (int f = 0; f < faucets; ++f) {
            engine::b2ParticleSystemDef def;
            def.radius = 0.12f;
            def.pressureStrength = 0.05f;
            def.dampingStrength = 1.0f;
            engine::b2ParticleSystem* system = engine::createParticleSystem(&world, &def);
            // Well above the steady count of about 210, so the cap does not cut the flow.
            system->SetMaxParticleCount(600);
            systems.push_back(system);
            emitters.emplace_back();
            // Used only within this pass: the next emplace_back may move the emitters.
            RadialEmitter& emitter = emitters.back();
            emitter.setParticleSystem(system);
            // Faucets start at (1, 12), (5, 15) and (9, 18); even ones shoot right with water, odd
            // ones left with viscous drops.
            emitter.setCentre(b2Vec2(1.0f + 4.0f * float(f), 12.0f + 3.0f * float(f)));
            emitter.setVelocity(b2Vec2(f % 2 ? -9.0f : 9.0f, 0.0f));
            emitter.setExtent(b2Vec2(0.0f, 0.12f));
            emitter.setRate(60.0f);
            emitter.setParticleFlags(f % 2 ? engine::b2_viscousParticle : engine::b2_waterParticle);
        }
        for (int s = 0; s < 300; ++s)  // past 3.5 s: every faucet at its steady count
            step();
    }
    // The systems go first, then the world's particle steps, both while `world` is still alive; it
    // is destroyed after this body.
    ~PouringLevel() {
        for (engine::b2ParticleSystem* system : systems)
            engine::destroyParticleSystem(system);
        engine::removeParticleSteps(&world);
    }
    // One 60th of a second: the world moves first, then the faucets pour. At 60 drops a second
    // that is about one new drop per faucet per call.
    void step() {
        engine::stepWorld(&world, 1.0f / 60.0f, 8, 3, 1);
        for (RadialEmitter& emitter : emitters)
            emitter.Step(0.016666668f, nullptr, 0);
    }
    int particles() const {
        int count = 0;
        for (const engine::b2ParticleSystem* system : systems)
            count += system->GetParticleCount();
        return count;
    }

    b2World world;
    std::vector<engine::b2ParticleSystem*> systems;
    std::vector<RadialEmitter> emitters;
};

void BM_PouringFaucets(benchmark::State& state) {
    // Built outside the loop, so the 300 settling steps are not timed.
    PouringLevel level(int(state.range(0)));
    for (auto _ : state)
        level.step();
    // Read after the last step, to show how many drops the measured time stands for.
    state.counters["particles"] = level.particles();
}
BENCHMARK(BM_PouringFaucets)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
