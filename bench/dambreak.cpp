// dambreak N ITERATIONS SETTLE TIMED: a block of N water particles released against the left wall
// of an open box 15 m wide; SETTLE untimed steps, then TIMED timed ones. Prints one line:
// particles=N iterations=K ms_per_step=X mparticle_steps_per_s=Y height_ratio=Z
// where height_ratio is the mean particle height over the floor divided by the mean height the
// water would have at the density it was made at (1: no compression). Exits 1 if a particle
// ever leaves the box.
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/physics/ParticleStep.h"
#include "engine/physics/ParticleSystem.h"

namespace {

// Builds a static floor and two walls, fills a grid with water particles and advances everything
// through engine::stepWorld. Containment is checked after every settling step but only once after
// the timed loop, which keeps the check out of the measurement. The height figure comes from the
// particle positions after the last step.
constexpr float kWidth = 15.0f;
constexpr float kRadius = 0.12f;
// Three quarters of a particle's diameter: 0.75 * 0.24 = 0.18 m between neighbouring centres.
constexpr float kPitch = 0.75f * 2.0f * kRadius;
constexpr float kThickness = 1.0f;

void addBox(b2Body* body, float left, float bottom, float right, float top) {
    b2PolygonShape box;
    // Box2D wants half extents and a centre, not edges. The floor, from (-1, -1) to (16, 0),
    // becomes half extents 8.5 and 0.5 around (7.5, -0.5).
    box.SetAsBox(0.5f * (right - left), 0.5f * (top - bottom),
                 b2Vec2(0.5f * (left + right), 0.5f * (bottom + top)), 0.0f);
    body->CreateFixture(&box, 0.0f);
}

bool insideBox(const engine::b2ParticleSystem& system, float wallHeight) {
    const b2Vec2* p = system.GetPositionBuffer();
    for (int32 i = 0; i < system.GetParticleCount(); ++i) {
        // Written as a negated range test so that a NaN coordinate, for which every comparison is
        // false, also counts as outside. The box has no lid, so a splash may rise 100 m above the
        // walls.
        if (!(p[i].x >= 0.0f && p[i].x <= kWidth && p[i].y >= 0.0f && p[i].y <= wallHeight + 100.0f))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: dambreak N ITERATIONS SETTLE TIMED\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const int iterations = std::atoi(argv[2]);
    const int settle = std::atoi(argv[3]);
    const int timed = std::atoi(argv[4]);
    if (count <= 0 || iterations <= 0 || settle < 0 || timed <= 0) {
        std::fprintf(stderr, "dambreak: N, ITERATIONS and TIMED must be positive, SETTLE not negative\n");
        return 2;
    }
    // Makes the block about twice as tall as wide. For N = 5000 there are 50 columns and 100 rows,
    // so the block is 9 m by 18 m and the walls are 74 m high; rows round up to hold a partly
    // filled last row.
    const int columns = int(std::ceil(std::sqrt(count / 2.0)));
    const int rows = (count + columns - 1) / columns;
    const float wallHeight = 4.0f * rows * kPitch + 2.0f;

    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    // The floor reaches one thickness beyond each inner wall face, so the bottom corners have no
    // gap.
    addBox(ground, -kThickness, -kThickness, kWidth + kThickness, 0.0f);
    addBox(ground, -kThickness, 0.0f, 0.0f, wallHeight);
    addBox(ground, kWidth, 0.0f, kWidth + kThickness, wallHeight);

    engine::b2ParticleSystemDef def;
    def.radius = kRadius;
    def.pressureStrength = 0.05f;
    def.dampingStrength = 1.0f;
    engine::b2ParticleSystem* system = engine::createParticleSystem(&world, &def);
    for (int k = 0; k < count; ++k) {
        engine::b2ParticleDef particle;
        particle.flags = engine::b2_waterParticle;
        // The half-pitch offset puts the first centre at (0.09, 0.09), inside the box; k then
        // fills rows from left to right, bottom to top.
        particle.position.Set((0.5f + float(k % columns)) * kPitch, (0.5f + float(k / columns)) * kPitch);
        system->CreateParticle(particle);
    }

    bool escaped = false;
    for (int s = 0; s < settle; ++s) {
        engine::stepWorld(&world, 1.0f / 60.0f, 8, 3, iterations);
        // Once an escape is seen the flag stays set and later checks are skipped.
        escaped = escaped || !insideBox(*system, wallHeight);
    }
    auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < timed; ++s)
        engine::stepWorld(&world, 1.0f / 60.0f, 8, 3, iterations);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    escaped = escaped || !insideBox(*system, wallHeight);

    double heightSum = 0.0;
    const b2Vec2* p = system->GetPositionBuffer();
    for (int32 i = 0; i < system->GetParticleCount(); ++i)
        heightSum += p[i].y;
    double meanHeight = heightSum / system->GetParticleCount();
    // Each particle stands for one pitch squared of water, and a level pool's mean height is half
    // its depth. For N = 5000 that is 162 square metres over 15 m: 10.8 m deep, mean 5.4 m.
    double restMeanHeight = count * double(kPitch) * kPitch / kWidth / 2.0;
    std::printf("particles=%d iterations=%d ms_per_step=%.4f mparticle_steps_per_s=%.2f height_ratio=%.3f\n",
                count, iterations, seconds * 1000.0 / timed, double(count) * timed / seconds / 1.0e6,
                meanHeight / restMeanHeight);
    engine::destroyParticleSystem(system);
    engine::removeParticleSteps(&world);
    // Tested after the result line is printed, so a failed run still reports its figures.
    if (escaped) {
        std::fprintf(stderr, "dambreak: a particle left the box\n");
        return 1;
    }
    return 0;
}
