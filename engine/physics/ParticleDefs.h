#pragma once
// The plain definitions of particle liquids: flags, colours and the settings of a system, a
// particle and a group, under the names the game's liquid code uses.
#include <box2d/box2d.h>

#include <cstdint>

namespace engine {

class b2ParticleGroup;

// Particle flags (bits may be combined; water is the absence of every other behaviour).
enum b2ParticleFlag : uint32_t {
    b2_waterParticle = 0,
    b2_zombieParticle = 1u << 1,  // destroyed at the start of the next step
    b2_wallParticle = 1u << 2,    // never moves
    b2_springParticle = 1u << 3,
    b2_elasticParticle = 1u << 4,
    b2_viscousParticle = 1u << 5,  // shares velocity with its neighbours
    b2_powderParticle = 1u << 6,   // pushes apart when packed closer than the rest spacing
    b2_tensileParticle = 1u << 7,  // surface tension
    b2_colorMixingParticle = 1u << 8,
    b2_destructionListenerParticle = 1u << 9,
    b2_barrierParticle = 1u << 10,
    b2_staticPressureParticle = 1u << 11,  // extra pressure iterations for resting piles
    b2_reactiveParticle = 1u << 12,
    b2_repulsiveParticle = 1u << 13,  // pushes particles of other groups away
};

constexpr int32 b2_invalidParticleIndex = -1;

struct b2ParticleColor {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr b2ParticleColor() = default;
    constexpr b2ParticleColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const b2ParticleColor&) const = default;
};

struct b2ParticleDef {
    uint32_t flags = b2_waterParticle;
    b2Vec2 position{0.0f, 0.0f};
    b2Vec2 velocity{0.0f, 0.0f};
    b2ParticleColor color;
    float lifetime = 0.0f;  // seconds; 0 or less lives until destroyed
    void* userData = nullptr;
    b2ParticleGroup* group = nullptr;
};

struct b2ParticleGroupDef {
    uint32_t groupFlags = 0;
    void* userData = nullptr;
};

// Every setting of a particle system. Strengths are fractions of a correction made per step
// unless said otherwise (docs/particles.md).
struct b2ParticleSystemDef {
    bool strictContactCheck = false;  // contacts are always exact distances to the shapes
    float density = 1.0f;             // kg/m²: the mass a particle carries into bodies
    float gravityScale = 1.0f;
    float radius = 1.0f;  // metres; neighbours interact closer than two radii
    int32 maxCount = 0;   // 0: no limit
    float pressureStrength = 0.05f;
    float dampingStrength = 1.0f;
    float elasticStrength = 0.25f;
    float springStrength = 0.25f;
    float viscousStrength = 0.25f;
    float surfaceTensionPressureStrength = 0.2f;
    float surfaceTensionNormalStrength = 0.2f;
    float repulsiveStrength = 1.0f;
    float powderStrength = 0.5f;
    float ejectionStrength = 0.5f;
    float staticPressureStrength = 0.2f;
    float staticPressureRelaxation = 0.2f;
    int32 staticPressureIterations = 8;
    float colorMixingStrength = 0.5f;
    bool destroyByAge = true;
    float lifetimeGranularity = 1.0f / 60.0f;  // seconds; lifetimes are whole multiples of it
};

}  // namespace engine
