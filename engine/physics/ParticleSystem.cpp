/*
 * Manages the life of particles held in parallel arrays, where one index means the same particle
 * in each. Creating appends to the arrays, while destroying and ageing only set the zombie flag.
 * Step advances the clock, flags expired particles, closes the gaps and then runs the substeps, so
 * indices change only there. m_flagUnion holds at least every bit set on some particle, which lets
 * a step skip the removal pass when nothing was destroyed.
 */
#include "engine/physics/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/ParticleStep.h"

namespace engine {
namespace {

// Later than any tick the clock reaches, so the expiry test in Step does not fire for it.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

}  // namespace

b2ParticleSystem::b2ParticleSystem(b2World* world, const b2ParticleSystemDef& def)
    : m_world(world), m_def(def), m_maxCount(def.maxCount > 0 ? def.maxCount : 0) {
    SetRadius(def.radius);
    if (!(m_def.lifetimeGranularity > 0.0f))
        m_def.lifetimeGranularity = 1.0f / 60.0f;
}

b2ParticleSystem::~b2ParticleSystem() = default;

void b2ParticleSystem::SetRadius(float radius) {
    // Every distance is measured in radii; a radius of zero would divide by zero.
    m_def.radius = radius > b2_linearSlop ? radius : b2_linearSlop;
}

// A radius of 0.1 and a density of 1000 give a stride of 0.15 and a mass of 22.5.
float b2ParticleSystem::GetParticleMass() const {
    float stride = 0.75f * 2.0f * m_def.radius;
    return m_def.density * stride * stride;
}

// Zombies still count towards the maximum, so a full system accepts new particles only after a
// step has removed some. A new per-particle array must be extended here and compacted in
// removeZombies.
int32 b2ParticleSystem::CreateParticle(const b2ParticleDef& def) {
    if (m_maxCount > 0 && GetParticleCount() >= m_maxCount)
        return b2_invalidParticleIndex;
    int32 index = GetParticleCount();
    m_position.push_back(def.position);
    m_velocity.push_back(def.velocity);
    m_color.push_back(def.color);
    m_flags.push_back(def.flags);
    m_userData.push_back(def.userData);
    // A group of another system is ignored, since its count would be changed from here.
    m_group.push_back(def.group && def.group->m_system == this ? def.group : nullptr);
    m_expiration.push_back(kNever);
    m_pressure.push_back(0.0f);
    if (m_group.back())
        ++m_group.back()->m_count;
    m_flagUnion |= def.flags;
    if (def.lifetime > 0.0f)
        SetParticleLifetime(index, def.lifetime);
    return index;
}

// Only adds bits, so repeating the call is harmless and an earlier request to call the listener
// survives.
void b2ParticleSystem::DestroyParticle(int32 index, bool callDestructionListener) {
    if (index < 0 || index >= GetParticleCount())
        return;
    uint32_t flags = b2_zombieParticle | (callDestructionListener ? b2_destructionListenerParticle : 0u);
    m_flags[size_t(index)] |= flags;
    m_flagUnion |= flags;
}

// Replaces all the particle's bits, while the union only gains some; bits that no particle has any
// more stay in it until refreshFlagUnion.
void b2ParticleSystem::SetParticleFlags(int32 index, uint32_t flags) {
    if (index < 0 || index >= GetParticleCount())
        return;
    m_flags[size_t(index)] = flags;
    m_flagUnion |= flags;
}

void b2ParticleSystem::SetParticleLifetime(int32 index, float lifetime) {
    if (index < 0 || index >= GetParticleCount())
        return;
    if (!(lifetime > 0.0f)) {
        m_expiration[size_t(index)] = kNever;
        return;
    }
    // One second at a granularity of 1/60 becomes 60 ticks; 0.001 seconds rounds to 0 and is
    // raised to 1. The cap keeps huge or infinite lifetimes within the integer range.
    double granules = std::min(double(lifetime) / double(m_def.lifetimeGranularity), 1.0e15);
    m_expiration[size_t(index)] = m_now + std::max<int64_t>(1, std::llround(granules));
}

float b2ParticleSystem::GetParticleLifetime(int32 index) const {
    if (index < 0 || index >= GetParticleCount() || m_expiration[size_t(index)] == kNever)
        return 0.0f;
    return float(double(m_expiration[size_t(index)] - m_now) * double(m_def.lifetimeGranularity));
}

// m_groups owns the group; the pointer is valid until DestroyParticleGroup or the end of the
// system.
b2ParticleGroup* b2ParticleSystem::CreateParticleGroup(const b2ParticleGroupDef& def) {
    m_groups.push_back(std::unique_ptr<b2ParticleGroup>(new b2ParticleGroup(this, def)));
    return m_groups.back().get();
}

void b2ParticleSystem::DestroyParticleGroup(b2ParticleGroup* group) {
    auto it =
        std::find_if(m_groups.begin(), m_groups.end(), [group](const auto& g) { return g.get() == group; });
    if (it == m_groups.end())
        return;
    for (int32 i = 0; i < GetParticleCount(); ++i) {
        if (m_group[size_t(i)] == group) {
            DestroyParticle(i);
            // Must happen before the group is freed, as removeZombies lowers the count through
            // this pointer.
            m_group[size_t(i)] = nullptr;
        }
    }
    m_groups.erase(it);
}

void b2ParticleSystem::refreshFlagUnion() {
    m_flagUnion = 0;
    for (uint32_t flags : m_flags)
        m_flagUnion |= flags;
}

// Moves survivors down in order: with B destroyed among A, B, C, D, C goes to slot 1, D to slot 2,
// and `kept` ends at 3.
void b2ParticleSystem::removeZombies() {
    if (!(m_flagUnion & b2_zombieParticle))
        return;
    size_t kept = 0;
    for (size_t i = 0; i < m_position.size(); ++i) {
        if (m_flags[i] & b2_zombieParticle) {
            // During the call, entry i and those after it are still in place, but earlier ones may
            // already have moved down.
            if (m_listener && (m_flags[i] & b2_destructionListenerParticle))
                m_listener->SayGoodbye(this, int32(i));
            if (m_group[i])
                --m_group[i]->m_count;
            continue;
        }
        if (kept != i) {
            m_position[kept] = m_position[i];
            m_velocity[kept] = m_velocity[i];
            m_color[kept] = m_color[i];
            m_flags[kept] = m_flags[i];
            m_userData[kept] = m_userData[i];
            m_group[kept] = m_group[i];
            m_expiration[kept] = m_expiration[i];
            m_pressure[kept] = m_pressure[i];
        }
        ++kept;
    }
    m_position.resize(kept);
    m_velocity.resize(kept);
    m_color.resize(kept);
    m_flags.resize(kept);
    m_userData.resize(kept);
    m_group.resize(kept);
    m_expiration.resize(kept);
    m_pressure.resize(kept);
    refreshFlagUnion();
}

void b2ParticleSystem::Step(float timeStep, int32 iterations) {
    if (!(timeStep > 0.0f))
        return;
    m_time += double(timeStep);
    // A hair of tolerance so that n steps of exactly one granule make n ticks despite rounding.
    m_now = int64_t(std::floor(m_time / double(m_def.lifetimeGranularity) + 1.0e-4));
    // The clock runs even with ageing off, so overdue particles go at the first step after it is
    // switched on.
    if (m_def.destroyByAge) {
        for (size_t i = 0; i < m_expiration.size(); ++i) {
            if (m_expiration[i] <= m_now) {
                m_flags[i] |= b2_zombieParticle;
                m_flagUnion |= b2_zombieParticle;
            }
        }
    }
    // Comes before the substeps so that destroyed particles take no part in the simulation.
    removeZombies();
    if (m_position.empty())
        return;
    int32 substeps = std::max(1, iterations);
    float dt = timeStep / float(substeps);
    for (int32 k = 0; k < substeps; ++k)
        substep(dt);
}

b2ParticleSystem* createParticleSystem(b2World* world, const b2ParticleSystemDef* def) {
    if (!world || !def)
        return nullptr;
    auto* system = new b2ParticleSystem(world, *def);
    // The registered step holds a bare pointer, so the system has to be deleted through
    // destroyParticleSystem.
    addParticleStep(world, system, [system](float dt, int iterations) { system->Step(dt, iterations); });
    return system;
}

void destroyParticleSystem(b2ParticleSystem* system) {
    if (!system)
        return;
    // Unregisters first: the world is read from the live system, and a step left behind would call
    // a deleted object.
    removeParticleStep(system->GetWorld(), system);
    delete system;
}

}  // namespace engine
