#pragma once
// Particle liquids on Box2D 2.4: a system of equal particles stepped after its world, colliding
// with the world's fixtures and pushing its dynamic bodies. Method and settings: docs/particles.md.
//
// Buffers are separate arrays in creation order (the position buffer is `count` tightly packed
// b2Vec2, ready for drawing). Destroyed particles stay in the buffers, flagged as zombies, until
// the next step removes them, so indices stay valid while a caller walks the buffers.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ParticleDefs.h"
#include "engine/physics/ParticleGrid.h"

namespace engine {

class b2ParticleSystem;

class b2ParticleGroup {
  public:
    b2ParticleSystem* GetParticleSystem() const { return m_system; }
    int32 GetParticleCount() const { return m_count; }
    uint32_t GetGroupFlags() const { return m_groupFlags; }
    void SetGroupFlags(uint32_t flags) { m_groupFlags = flags; }
    void* GetUserData() const { return m_userData; }
    void SetUserData(void* data) { m_userData = data; }

  private:
    friend class b2ParticleSystem;
    b2ParticleGroup(b2ParticleSystem* system, const b2ParticleGroupDef& def)
        : m_system(system), m_groupFlags(def.groupFlags), m_userData(def.userData) {}
    b2ParticleSystem* m_system;
    uint32_t m_groupFlags;
    void* m_userData;
    int32 m_count = 0;
};

class b2ParticleDestructionListener {
  public:
    virtual ~b2ParticleDestructionListener() = default;
    // Called as the particle leaves the buffers; `index` is still its index then.
    virtual void SayGoodbye(b2ParticleSystem* system, int32 index) = 0;
};

class b2ParticleSystem {
  public:
    b2ParticleSystem(b2World* world, const b2ParticleSystemDef& def);
    ~b2ParticleSystem();
    b2ParticleSystem(const b2ParticleSystem&) = delete;
    b2ParticleSystem& operator=(const b2ParticleSystem&) = delete;

    // The new particle's index, or b2_invalidParticleIndex when the maximum count is reached.
    int32 CreateParticle(const b2ParticleDef& def);
    void DestroyParticle(int32 index) { DestroyParticle(index, false); }
    void DestroyParticle(int32 index, bool callDestructionListener);

    // Includes particles destroyed since the last step.
    int32 GetParticleCount() const { return int32(m_position.size()); }
    int32 GetMaxParticleCount() const { return m_maxCount; }
    void SetMaxParticleCount(int32 count) { m_maxCount = count > 0 ? count : 0; }

    b2Vec2* GetPositionBuffer() { return m_position.data(); }
    const b2Vec2* GetPositionBuffer() const { return m_position.data(); }
    b2Vec2* GetVelocityBuffer() { return m_velocity.data(); }
    const b2Vec2* GetVelocityBuffer() const { return m_velocity.data(); }
    b2ParticleColor* GetColorBuffer() { return m_color.data(); }
    const b2ParticleColor* GetColorBuffer() const { return m_color.data(); }
    const uint32_t* GetFlagsBuffer() const { return m_flags.data(); }
    void** GetUserDataBuffer() { return m_userData.data(); }
    b2ParticleGroup* const* GetGroupBuffer() const { return m_group.data(); }

    uint32_t GetParticleFlags(int32 index) const { return m_flags[size_t(index)]; }
    void SetParticleFlags(int32 index, uint32_t flags);

    // Lifetimes are kept in whole multiples of the lifetime granularity; 0 or less: no limit.
    void SetParticleLifetime(int32 index, float lifetime);
    // The time left, 0 for a particle without a lifetime.
    float GetParticleLifetime(int32 index) const;
    void SetDestructionByAge(bool enable) { m_def.destroyByAge = enable; }
    bool GetDestructionByAge() const { return m_def.destroyByAge; }

    float GetRadius() const { return m_def.radius; }
    void SetRadius(float radius);
    float GetDensity() const { return m_def.density; }
    void SetDensity(float density) { m_def.density = density; }
    float GetGravityScale() const { return m_def.gravityScale; }
    void SetGravityScale(float scale) { m_def.gravityScale = scale; }
    float GetDamping() const { return m_def.dampingStrength; }
    void SetDamping(float damping) { m_def.dampingStrength = damping; }
    const b2ParticleSystemDef& GetDef() const { return m_def; }
    // The mass of one particle: the liquid of a square of side 0.75 diameters.
    float GetParticleMass() const;

    b2ParticleGroup* CreateParticleGroup(const b2ParticleGroupDef& def);
    // Destroys the group's particles (at the next step) and the group at once.
    void DestroyParticleGroup(b2ParticleGroup* group);
    int32 GetParticleGroupCount() const { return int32(m_groups.size()); }

    void SetDestructionListener(b2ParticleDestructionListener* listener) { m_listener = listener; }
    b2World* GetWorld() const { return m_world; }

    // One step of `timeStep` seconds in `iterations` equal substeps (at least one).
    void Step(float timeStep, int32 iterations);

  private:
    struct Contact {
        int32 a, b;
        float nx, ny;     // unit, from a to b
        float closeness;  // 1 - distance / diameter
    };
    struct BodyContact {
        int32 index;
        int32 child;
        b2Fixture* fixture;
        b2Body* pushed;   // the body when dynamic, else null
        float nx, ny;     // unit, from the surface towards the particle
        float distance;   // particle centre to surface
        float closeness;  // 1 - distance / radius within one radius, else 0
        float bodyVx, bodyVy;
    };

    // Calls visit(contact, changeOfA) for every contact; contacts come grouped by their first
    // particle, whose velocity change is summed in `changeOfA` and added to m_velocityChange
    // once per group, so the pass does not wait on its own stores.
    template <class Visit>
    void forEachContactRun(Visit&& visit);
    void removeZombies();
    void refreshFlagUnion();
    void substep(float dt);
    void findContacts();
    void findBodyContacts();
    void linkNeighbours();
    void solvePressure(float dt, float correction, uint32_t onlyFlags);
    void warmStartAndDamp(float dt);
    void keepSpacing(float dt);
    void applyViscosity();
    void applyPowderAndRepulsion(float dt);
    void applySurfaceTension(float dt);
    void mixColors();
    void collideAndMove(float dt);
    void pushBody(b2Body* body, b2Vec2 velocityChange, b2Vec2 point);
    void stopAgainst(int32 index, b2Vec2 normal, const b2Fixture* fixture, b2Vec2 point);

    b2World* m_world;
    b2ParticleSystemDef m_def;
    int32 m_maxCount;
    b2ParticleDestructionListener* m_listener = nullptr;
    std::vector<std::unique_ptr<b2ParticleGroup>> m_groups;

    std::vector<b2Vec2> m_position, m_velocity;
    std::vector<b2ParticleColor> m_color;
    std::vector<uint32_t> m_flags;
    std::vector<void*> m_userData;
    std::vector<b2ParticleGroup*> m_group;
    std::vector<int64_t> m_expiration;  // in lifetime ticks
    std::vector<float> m_pressure;      // carried from step to step (warm start)
    uint32_t m_flagUnion = 0;

    double m_time = 0.0;
    int64_t m_now = 0;  // lifetime ticks elapsed

    // Per step, reused.
    ParticleGrid m_grid;
    std::vector<ParticleGrid::Pair> m_pairs;
    std::vector<Contact> m_contacts;
    std::vector<BodyContact> m_bodyContacts;
    std::vector<b2Fixture*> m_fixtures;
    std::vector<float> m_weight, m_gradX, m_gradY, m_gradSquares;
    std::vector<b2Vec2> m_start, m_velocityChange;
    // Each particle's contacts from its side: neighbour and weight gradient (towards it).
    struct Link {
        int32 other;
        float gx, gy;
    };
    std::vector<int32> m_linkStart, m_bodyLinkStart, m_bodyLinks, m_cursor;
    std::vector<Link> m_links;
};

template <class Visit>
void b2ParticleSystem::forEachContactRun(Visit&& visit) {
    const size_t count = m_contacts.size();
    b2Vec2* dv = m_velocityChange.data();
    for (size_t k = 0; k < count;) {
        const int32 a = m_contacts[k].a;
        b2Vec2 changeOfA(0.0f, 0.0f);
        for (; k < count && m_contacts[k].a == a; ++k)
            visit(m_contacts[k], changeOfA);
        dv[a] += changeOfA;
    }
}

// A system in the world, stepped after every engine::stepWorld of that world.
b2ParticleSystem* createParticleSystem(b2World* world, const b2ParticleSystemDef* def);
// Removes it from its world's steps and deletes it (null does nothing).
void destroyParticleSystem(b2ParticleSystem* system);

}  // namespace engine
