#include "Game/RadialEmitter.h"

#include <cmath>

#include "engine/platform/GameRandom.h"

namespace {

// A uniform number in [0, 1) from a 31-bit draw of the game's stream.
float random01() {
    return float(engine::gameRandomEngine()() >> 1) * 4.656613e-10f;
}

}  // namespace

int RadialEmitter::Step(float dt, int* indices, int indexCount) {
    if (!m_pSystem)
        return 0;
    int created = 0;
    m_carry += m_rate * dt;
    // Strictly more than one: at 60 a second and steps of 1/60 s, the first drop comes on the
    // second step.
    while (m_carry > 1.0f) {
        m_carry -= 1.0f;
        float angle = random01() * 2.0f * 3.1415927f;
        float distance = random01();
        engine::b2ParticleDef def;
        def.flags = m_particleFlags;
        def.position.Set(m_centre.x + std::sin(angle) * distance * m_extent.x,
                         m_centre.y + std::cos(angle) * distance * m_extent.y);
        def.velocity = m_velocity;
        if (m_outwardSpeed != 0.0f)
            def.velocity += m_outwardSpeed * b2Vec2(std::sin(angle), std::cos(angle));
        def.color = m_colour;
        def.group = m_pGroup;
        int32 index = m_pSystem->CreateParticle(def);
        if (index == engine::b2_invalidParticleIndex)
            continue;  // the system is full
        m_pSystem->SetParticleLifetime(index, kLifetime);
        if (m_pCreatedCallback)
            m_pCreatedCallback(m_pSystem, index);
        if (indices && created < indexCount)
            indices[created] = index;
        ++created;
    }
    return created;
}
