#pragma once
// A faucet's particle source: particles appear at a steady rate at random points of an ellipse,
// all with one velocity, on the game's seeded random stream.
#include <box2d/box2d.h>

#include "engine/physics/ParticleSystem.h"

class RadialEmitter {
  public:
    using CreatedCallback = void (*)(engine::b2ParticleSystem* system, int32 index);
    static constexpr float kLifetime = 3.5f;  // seconds a drop lives

    // Creates the particles due after `dt` seconds and returns how many were made; their indices
    // go into `indices` while it has room (null: none kept).
    int Step(float dt, int* indices, int indexCount);

    void setParticleSystem(engine::b2ParticleSystem* system) { m_pSystem = system; }
    engine::b2ParticleSystem* getParticleSystem() const { return m_pSystem; }
    void setCreatedCallback(CreatedCallback callback) { m_pCreatedCallback = callback; }
    void setCentre(const b2Vec2& centre) { m_centre = centre; }
    const b2Vec2& getCentre() const { return m_centre; }
    void setVelocity(const b2Vec2& velocity) { m_velocity = velocity; }
    const b2Vec2& getVelocity() const { return m_velocity; }
    void setOutwardSpeed(float speed) { m_outwardSpeed = speed; }
    void setExtent(const b2Vec2& halfExtents) { m_extent = halfExtents; }
    const b2Vec2& getExtent() const { return m_extent; }
    void setRate(float particlesPerSecond) { m_rate = particlesPerSecond; }
    float getRate() const { return m_rate; }
    void setColour(const engine::b2ParticleColor& colour) { m_colour = colour; }
    const engine::b2ParticleColor& getColour() const { return m_colour; }
    void setParticleFlags(uint32_t flags) { m_particleFlags = flags; }
    uint32_t getParticleFlags() const { return m_particleFlags; }
    void setGroup(engine::b2ParticleGroup* group) { m_pGroup = group; }

  private:
    engine::b2ParticleSystem* m_pSystem = nullptr;
    CreatedCallback m_pCreatedCallback = nullptr;
    b2Vec2 m_centre{0.0f, 0.0f};
    b2Vec2 m_velocity{0.0f, 0.0f};
    float m_outwardSpeed = 0.0f;
    b2Vec2 m_extent{0.0f, 0.0f};
    float m_rate = 1.0f;
    engine::b2ParticleColor m_colour;
    float m_carry = 0.0f;  // the fraction of a particle carried to the next step
    uint32_t m_particleFlags = 0;
    engine::b2ParticleGroup* m_pGroup = nullptr;
};
