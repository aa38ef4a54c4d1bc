// One substep of a particle system: neighbours, contacts with fixtures, the density constraint
// with its carried pressure, the forces that flags ask for, then the swept move.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/ParticleShapeDistance.h"
#include "engine/physics/ParticleSystem.h"

namespace engine {
namespace {

// The step's scratch arrays follow the particle count, which a faucet raises by a few every frame:
// grown by doubling, they stop allocating once the count settles instead of on every new particle.
template <class T>
void makeRoom(std::vector<T>& values, size_t count) {
    if (count > values.capacity())
        values.reserve(std::max(count, 2 * values.capacity()));
}

template <class T>
void fill(std::vector<T>& values, size_t count, const T& value) {
    makeRoom(values, count);
    values.assign(count, value);
}

template <class T, class Iterator>
void copyInto(std::vector<T>& values, Iterator begin, Iterator end) {
    makeRoom(values, static_cast<size_t>(end - begin));
    values.assign(begin, end);
}

// The closest a particle centre comes to a fixture surface, in radii.
constexpr float kSkin = 0.25f;
// The weight a particle sees at rest: four neighbours at 0.75 diameters on a square lattice.
constexpr float kRestCloseness = 0.25f;
constexpr float kRestWeight = 4.0f * kRestCloseness * kRestCloseness;
// The share of a density excess removed per step for each unit of pressure strength.
constexpr float kPressureCorrection = 4.0f;
// Pairs closer than this many diameters are pushed apart by a share of the overlap per step:
// under a deep column, the density weights alone let particles settle into a tighter packing.
constexpr float kMinimumSpacing = 0.78f;
constexpr float kSpacingShare = 0.25f;
// Fixtures within this many radii take part in a substep (contact within one radius, plus a
// move of up to a diameter plus the skin).
constexpr float kFixtureRange = 1.0f + 2.0f + kSkin;
constexpr float kSurfaceTensionScale = 0.1f;

class FixtureCollector : public b2QueryCallback {
  public:
    explicit FixtureCollector(std::vector<b2Fixture*>& fixtures) : m_fixtures(fixtures) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->IsSensor())
            return true;
        // A chain reports itself once per link; the links are all visited anyway.
        if (fixture->GetShape()->GetChildCount() > 1 &&
            std::find(m_fixtures.begin(), m_fixtures.end(), fixture) != m_fixtures.end())
            return true;
        m_fixtures.push_back(fixture);
        return true;
    }

  private:
    std::vector<b2Fixture*>& m_fixtures;
};

// min(x, 0) and max(x, 0) without a branch: signs in these passes are a coin toss.
inline float negativePart(float x) {
    return 0.5f * (x - std::fabs(x));
}
inline float positivePart(float x) {
    return 0.5f * (x + std::fabs(x));
}

b2AABB expanded(b2AABB box, float margin) {
    box.lowerBound -= b2Vec2(margin, margin);
    box.upperBound += b2Vec2(margin, margin);
    return box;
}

}  // namespace

void b2ParticleSystem::substep(float dt) {
    const size_t n = m_position.size();
    b2Vec2 gravityChange = dt * m_def.gravityScale * m_world->GetGravity();
    for (size_t i = 0; i < n; ++i) {
        if (!(m_flags[i] & b2_wallParticle))
            m_velocity[i] += gravityChange;
    }
    m_grid.build(m_position.data(), int32(n), 2.0f * m_def.radius);
    findContacts();
    findBodyContacts();
    linkNeighbours();
    // Last step's pressure first (it already holds the liquid up), with the damping.
    warmStartAndDamp(dt);
    solvePressure(dt, std::min(1.0f, kPressureCorrection * m_def.pressureStrength), 0);
    keepSpacing(dt);
    if (m_flagUnion & b2_staticPressureParticle) {
        for (int32 k = 0; k < m_def.staticPressureIterations; ++k)
            solvePressure(dt, m_def.staticPressureStrength, b2_staticPressureParticle);
    }
    if (m_flagUnion & b2_viscousParticle)
        applyViscosity();
    if (m_flagUnion & (b2_powderParticle | b2_repulsiveParticle))
        applyPowderAndRepulsion(dt);
    if (m_flagUnion & b2_tensileParticle)
        applySurfaceTension(dt);
    if (m_flagUnion & b2_colorMixingParticle)
        mixColors();
    collideAndMove(dt);
}

void b2ParticleSystem::findContacts() {
    const size_t n = m_position.size();
    m_contacts.clear();
    fill(m_weight, n, 0.0f);
    fill(m_gradX, n, 0.0f);
    fill(m_gradY, n, 0.0f);
    fill(m_gradSquares, n, 0.0f);
    const float diameter = 2.0f * m_def.radius;
    const float inverseDiameter = 1.0f / diameter;
    float* weight = m_weight.data();
    float* gradX = m_gradX.data();
    float* gradY = m_gradY.data();
    float* gradSquares = m_gradSquares.data();
    size_t pairCount = 0;
    m_grid.findPairsWithin(diameter, m_pairs, pairCount);
    m_contacts.resize(pairCount);
    for (size_t k = 0; k < pairCount; ++k) {
        const ParticleGrid::Pair& pair = m_pairs[k];
        float distance = std::sqrt(pair.distanceSquared);
        // Two particles on one spot part along x.
        bool apart = distance > b2_epsilon;
        float inverse = apart ? 1.0f / distance : 0.0f;
        float nx = apart ? pair.dx * inverse : 1.0f;
        float ny = pair.dy * inverse;
        float closeness = 1.0f - distance * inverseDiameter;
        const int32 a = pair.a, b = pair.b;
        m_contacts[k] = Contact{a, b, nx, ny, closeness};
        float w = closeness * closeness;
        float g = 2.0f * closeness * inverseDiameter;
        weight[a] += w;
        weight[b] += w;
        gradX[a] += g * nx;
        gradY[a] += g * ny;
        gradX[b] -= g * nx;
        gradY[b] -= g * ny;
        gradSquares[a] += g * g;
        gradSquares[b] += g * g;
    }
}

void b2ParticleSystem::findBodyContacts() {
    m_bodyContacts.clear();
    m_fixtures.clear();
    const size_t n = m_position.size();
    const float radius = m_def.radius;
    const float range = kFixtureRange * radius;
    b2AABB all;
    all.lowerBound = all.upperBound = m_position[0];
    for (size_t i = 1; i < n; ++i) {
        all.lowerBound = b2Min(all.lowerBound, m_position[i]);
        all.upperBound = b2Max(all.upperBound, m_position[i]);
    }
    FixtureCollector collector(m_fixtures);
    m_world->QueryAABB(&collector, expanded(all, range));
    const b2Vec2* x = m_position.data();
    for (b2Fixture* fixture : m_fixtures) {
        b2Body* body = fixture->GetBody();
        const b2Shape* shape = fixture->GetShape();
        const b2Transform& xf = body->GetTransform();
        bool moving = body->GetType() != b2_staticBody;
        b2Body* pushed = body->GetType() == b2_dynamicBody ? body : nullptr;
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, xf, child);
            m_grid.forEachInBox(expanded(box, range), [&](int32 i) {
                float distance;
                b2Vec2 normal;
                particleShapeDistance(fixture, child, x[i], &distance, &normal);
                if (distance >= range)
                    return;
                BodyContact contact{i,        child,    fixture, pushed, normal.x,
                                    normal.y, distance, 0.0f,    0.0f,   0.0f};
                if (moving) {
                    b2Vec2 v = body->GetLinearVelocityFromWorldPoint(x[i] - distance * normal);
                    contact.bodyVx = v.x;
                    contact.bodyVy = v.y;
                }
                if (distance < radius) {
                    // The surface stands in for the mirror image of the particle behind it.
                    contact.closeness = 1.0f - std::max(distance, 0.0f) / radius;
                    float g = 2.0f * contact.closeness / radius;
                    m_weight[size_t(i)] += contact.closeness * contact.closeness;
                    m_gradX[size_t(i)] -= g * normal.x;
                    m_gradY[size_t(i)] -= g * normal.y;
                }
                m_bodyContacts.push_back(contact);
            });
        }
    }
}

void b2ParticleSystem::pushBody(b2Body* body, b2Vec2 velocityChange, b2Vec2 point) {
    if (body && body->GetType() == b2_dynamicBody)
        body->ApplyLinearImpulse(-GetParticleMass() * velocityChange, point, true);
}

void b2ParticleSystem::linkNeighbours() {
    const size_t n = m_position.size();
    const float inverseDiameter = 1.0f / (2.0f * m_def.radius);
    fill(m_linkStart, n + 1, int32{0});
    for (const Contact& c : m_contacts) {
        ++m_linkStart[size_t(c.a) + 1];
        ++m_linkStart[size_t(c.b) + 1];
    }
    for (size_t i = 0; i < n; ++i)
        m_linkStart[i + 1] += m_linkStart[i];
    copyInto(m_cursor, m_linkStart.begin(), m_linkStart.end() - 1);
    m_links.resize(2 * m_contacts.size());
    for (const Contact& c : m_contacts) {
        float g = 2.0f * c.closeness * inverseDiameter;
        m_links[size_t(m_cursor[size_t(c.a)]++)] = Link{c.b, g * c.nx, g * c.ny};
        m_links[size_t(m_cursor[size_t(c.b)]++)] = Link{c.a, -g * c.nx, -g * c.ny};
    }
    fill(m_bodyLinkStart, n + 1, int32{0});
    for (const BodyContact& c : m_bodyContacts) {
        if (c.closeness > 0.0f)
            ++m_bodyLinkStart[size_t(c.index) + 1];
    }
    for (size_t i = 0; i < n; ++i)
        m_bodyLinkStart[i + 1] += m_bodyLinkStart[i];
    copyInto(m_cursor, m_bodyLinkStart.begin(), m_bodyLinkStart.end() - 1);
    m_bodyLinks.resize(size_t(m_bodyLinkStart[n]));
    for (size_t k = 0; k < m_bodyContacts.size(); ++k) {
        const BodyContact& c = m_bodyContacts[k];
        if (c.closeness > 0.0f)
            m_bodyLinks[size_t(m_cursor[size_t(c.index)]++)] = int32(k);
    }
}

void b2ParticleSystem::solvePressure(float dt, float correction, uint32_t onlyFlags) {
    const float inverseRadius = 1.0f / m_def.radius;
    b2Vec2* v = m_velocity.data();
    const Link* links = m_links.data();
    // From the top row down: each particle already feels the pressure just found above it, so
    // one sweep carries the weight of the whole column to the floor.
    const std::vector<int32>& order = m_grid.sortedIndices();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const size_t i = size_t(*it);
        if (onlyFlags && !(m_flags[i] & onlyFlags))
            continue;
        float stiffness = m_gradSquares[i] + m_gradX[i] * m_gradX[i] + m_gradY[i] * m_gradY[i];
        if (stiffness <= b2_epsilon)
            continue;
        const int32 first = m_linkStart[i], last = m_linkStart[i + 1];
        const b2Vec2 vi = v[i];
        float rate = 0.0f;  // how fast the particle's weight grows
        for (int32 k = first; k < last; ++k) {
            const Link& link = links[k];
            rate -= link.gx * (v[link.other].x - vi.x) + link.gy * (v[link.other].y - vi.y);
        }
        for (int32 k = m_bodyLinkStart[i]; k < m_bodyLinkStart[i + 1]; ++k) {
            const BodyContact& c = m_bodyContacts[size_t(m_bodyLinks[size_t(k)])];
            float approach = c.nx * (vi.x - c.bodyVx) + c.ny * (vi.y - c.bodyVy);
            rate -= 2.0f * c.closeness * inverseRadius * approach;
        }
        // Too dense: lose a share of the excess this step; too thin: may fill up to rest.
        float excess = m_weight[i] - kRestWeight;
        float target = -excess / dt * (excess > 0.0f ? correction : 1.0f);
        float pressure = std::max(0.0f, m_pressure[i] + (rate - target) / (dt * stiffness));
        float change = dt * (pressure - m_pressure[i]);
        m_pressure[i] = pressure;
        if (change == 0.0f)
            continue;
        v[i].x -= change * m_gradX[i];
        v[i].y -= change * m_gradY[i];
        for (int32 k = first; k < last; ++k) {
            const Link& link = links[k];
            v[link.other].x += change * link.gx;
            v[link.other].y += change * link.gy;
        }
        for (int32 k = m_bodyLinkStart[i]; k < m_bodyLinkStart[i + 1]; ++k) {
            const BodyContact& c = m_bodyContacts[size_t(m_bodyLinks[size_t(k)])];
            if (c.pushed) {
                float push = change * 2.0f * c.closeness * inverseRadius;
                pushBody(c.pushed, b2Vec2(push * c.nx, push * c.ny),
                         m_position[i] - c.distance * b2Vec2(c.nx, c.ny));
            }
        }
    }
}

void b2ParticleSystem::warmStartAndDamp(float dt) {
    // Both from the velocities before the pass (the changes are summed, then added), so no pair
    // waits on the one before it.
    const float inverseDiameter = 1.0f / (2.0f * m_def.radius);
    const float inverseRadius = 1.0f / m_def.radius;
    const float damping = std::max(0.0f, m_def.dampingStrength);
    const size_t n = m_position.size();
    fill(m_velocityChange, n, b2Vec2(0.0f, 0.0f));
    const float* p = m_pressure.data();
    const b2Vec2* v = m_velocity.data();
    b2Vec2* dv = m_velocityChange.data();
    forEachContactRun([&](const Contact& c, b2Vec2& changeOfA) {
        float approach = c.nx * (v[c.b].x - v[c.a].x) + c.ny * (v[c.b].y - v[c.a].y);
        float push = dt * (p[c.a] + p[c.b]) * 2.0f * c.closeness * inverseDiameter +
                     0.5f * std::min(1.0f, damping * c.closeness) * negativePart(approach);
        changeOfA.x -= push * c.nx;
        changeOfA.y -= push * c.ny;
        dv[c.b].x += push * c.nx;
        dv[c.b].y += push * c.ny;
    });
    for (const BodyContact& c : m_bodyContacts) {
        if (c.closeness <= 0.0f)
            continue;
        float approach = c.nx * (v[c.index].x - c.bodyVx) + c.ny * (v[c.index].y - c.bodyVy);
        float push = dt * p[c.index] * 2.0f * c.closeness * inverseRadius -
                     std::min(1.0f, damping * c.closeness) * std::min(approach, 0.0f);
        b2Vec2 change(push * c.nx, push * c.ny);
        dv[c.index] += change;
        if (c.pushed)
            pushBody(c.pushed, change, m_position[size_t(c.index)] - c.distance * b2Vec2(c.nx, c.ny));
    }
    for (size_t i = 0; i < n; ++i)
        m_velocity[i] += dv[i];
}

void b2ParticleSystem::keepSpacing(float dt) {
    // Pairs about to come closer than the minimum spacing are pushed apart by a share of the
    // overlap (summed, then added, like the damping).
    const float diameter = 2.0f * m_def.radius;
    const float minimum = kMinimumSpacing * diameter;
    const float share = kSpacingShare / dt;
    const size_t n = m_position.size();
    fill(m_velocityChange, n, b2Vec2(0.0f, 0.0f));
    const b2Vec2* v = m_velocity.data();
    b2Vec2* dv = m_velocityChange.data();
    forEachContactRun([&](const Contact& c, b2Vec2& changeOfA) {
        float next = (1.0f - c.closeness) * diameter +
                     dt * (c.nx * (v[c.b].x - v[c.a].x) + c.ny * (v[c.b].y - v[c.a].y));
        float push = share * positivePart(minimum - next);
        changeOfA.x -= push * c.nx;
        changeOfA.y -= push * c.ny;
        dv[c.b].x += push * c.nx;
        dv[c.b].y += push * c.ny;
    });
    for (size_t i = 0; i < n; ++i)
        m_velocity[i] += dv[i];
}

void b2ParticleSystem::applyViscosity() {
    const float strength = m_def.viscousStrength;
    b2Vec2* v = m_velocity.data();
    for (const Contact& c : m_contacts) {
        if (!((m_flags[size_t(c.a)] | m_flags[size_t(c.b)]) & b2_viscousParticle))
            continue;
        b2Vec2 share = 0.5f * std::min(1.0f, strength * c.closeness) * (v[c.b] - v[c.a]);
        v[c.a] += share;
        v[c.b] -= share;
    }
    for (const BodyContact& c : m_bodyContacts) {
        if (c.closeness <= 0.0f || !(m_flags[size_t(c.index)] & b2_viscousParticle))
            continue;
        b2Vec2 change = std::min(1.0f, strength * c.closeness) * (b2Vec2(c.bodyVx, c.bodyVy) - v[c.index]);
        v[c.index] += change;
        if (c.pushed)
            pushBody(c.pushed, change, m_position[size_t(c.index)] - c.distance * b2Vec2(c.nx, c.ny));
    }
}

void b2ParticleSystem::applyPowderAndRepulsion(float dt) {
    // A push that would undo the whole overlap in one step at strength 1, shared by the pair.
    const float scale = 0.5f * 2.0f * m_def.radius / dt;
    b2Vec2* v = m_velocity.data();
    for (const Contact& c : m_contacts) {
        uint32_t flags = m_flags[size_t(c.a)] | m_flags[size_t(c.b)];
        float push = 0.0f;
        if ((flags & b2_powderParticle) && c.closeness > kRestCloseness)
            push += m_def.powderStrength * (c.closeness - kRestCloseness);
        if ((flags & b2_repulsiveParticle) && m_group[size_t(c.a)] != m_group[size_t(c.b)])
            push += 0.5f * m_def.repulsiveStrength * c.closeness;
        if (push <= 0.0f)
            continue;
        push *= scale;
        v[c.a].x -= push * c.nx;
        v[c.a].y -= push * c.ny;
        v[c.b].x += push * c.nx;
        v[c.b].y += push * c.ny;
    }
}

void b2ParticleSystem::applySurfaceTension(float dt) {
    const size_t n = m_position.size();
    // Each particle's surface normal: where its neighbours are missing.
    fill(m_start, n, b2Vec2(0.0f, 0.0f));
    for (const Contact& c : m_contacts) {
        if (!((m_flags[size_t(c.a)] & m_flags[size_t(c.b)]) & b2_tensileParticle))
            continue;
        b2Vec2 along(c.closeness * c.nx, c.closeness * c.ny);
        m_start[size_t(c.a)] += along;
        m_start[size_t(c.b)] -= along;
    }
    const float scale = kSurfaceTensionScale * 2.0f * m_def.radius / dt;
    b2Vec2* v = m_velocity.data();
    for (const Contact& c : m_contacts) {
        if (!((m_flags[size_t(c.a)] & m_flags[size_t(c.b)]) & b2_tensileParticle))
            continue;
        // Thin surface pairs pull together; the normal term evens out a bumpy surface.
        float thinness = (m_weight[size_t(c.a)] + m_weight[size_t(c.b)] - 2.0f * kRestWeight) / kRestWeight;
        b2Vec2 normalDifference = m_start[size_t(c.b)] - m_start[size_t(c.a)];
        float push = m_def.surfaceTensionPressureStrength * c.closeness * std::min(thinness, 0.0f) +
                     m_def.surfaceTensionNormalStrength * c.closeness *
                         (normalDifference.x * c.nx + normalDifference.y * c.ny);
        push *= scale;
        v[c.a].x -= push * c.nx;
        v[c.a].y -= push * c.ny;
        v[c.b].x += push * c.nx;
        v[c.b].y += push * c.ny;
    }
}

void b2ParticleSystem::mixColors() {
    const int32 strength = int32(b2Clamp(m_def.colorMixingStrength, 0.0f, 1.0f) * 256.0f);
    auto mix = [strength](uint8_t& a, uint8_t& b) {
        int32 share = (int32(b) - int32(a)) * strength / 512;
        a = uint8_t(int32(a) + share);
        b = uint8_t(int32(b) - share);
    };
    for (const Contact& c : m_contacts) {
        if (!((m_flags[size_t(c.a)] & m_flags[size_t(c.b)]) & b2_colorMixingParticle))
            continue;
        b2ParticleColor& a = m_color[size_t(c.a)];
        b2ParticleColor& b = m_color[size_t(c.b)];
        mix(a.r, b.r);
        mix(a.g, b.g);
        mix(a.b, b.b);
        mix(a.a, b.a);
    }
}

void b2ParticleSystem::stopAgainst(int32 index, b2Vec2 normal, const b2Fixture* fixture, b2Vec2 point) {
    b2Body* body = const_cast<b2Body*>(fixture->GetBody());
    b2Vec2 bodyVelocity(0.0f, 0.0f);
    if (body->GetType() != b2_staticBody)
        bodyVelocity = body->GetLinearVelocityFromWorldPoint(point);
    float into = b2Dot(m_velocity[size_t(index)] - bodyVelocity, normal);
    if (into >= 0.0f)
        return;
    b2Vec2 change = -into * normal;
    m_velocity[size_t(index)] += change;
    pushBody(body, change, point);
}

void b2ParticleSystem::collideAndMove(float dt) {
    const size_t n = m_position.size();
    const float skin = kSkin * m_def.radius;
    const float diameter = 2.0f * m_def.radius;
    const float fastSquared = diameter * diameter;
    m_start.resize(n);
    for (size_t i = 0; i < n; ++i) {
        m_start[i] = m_position[i];
        if (m_flags[i] & b2_wallParticle)
            m_velocity[i].SetZero();
        else
            m_position[i] += dt * m_velocity[i];
    }
    // Slow particles move less than a diameter: the fixtures found near them are all they can meet.
    for (const BodyContact& c : m_bodyContacts) {
        size_t i = size_t(c.index);
        b2Vec2 from = m_start[i], to = m_position[i];
        float moveSquared = (to - from).LengthSquared();
        if (moveSquared > fastSquared || (m_flags[i] & b2_wallParticle))
            continue;
        // Out of reach: farther from the surface than this move plus the skin.
        float reach = c.distance - skin;
        if (reach > 0.0f && reach * reach > moveSquared)
            continue;
        float fraction;
        b2Vec2 normal;
        if (particleShapeSweep(c.fixture, c.child, from, to, &fraction, &normal)) {
            to = from + fraction * (to - from) + skin * normal;
            stopAgainst(c.index, normal, c.fixture, to);
        }
        float distance;
        particleShapeDistance(c.fixture, c.child, to, &distance, &normal);
        if (distance < skin) {
            to += (skin - distance) * normal;
            stopAgainst(c.index, normal, c.fixture, to);
        }
        m_position[i] = to;
    }
    // Fast particles sweep against every fixture along their way.
    for (size_t i = 0; i < n; ++i) {
        b2Vec2 from = m_start[i], to = m_position[i];
        if ((to - from).LengthSquared() <= fastSquared)
            continue;
        b2AABB sweep;
        sweep.lowerBound = b2Min(from, to);
        sweep.upperBound = b2Max(from, to);
        m_fixtures.clear();
        FixtureCollector collector(m_fixtures);
        m_world->QueryAABB(&collector, expanded(sweep, skin));
        float first = 2.0f;
        b2Vec2 firstNormal(0.0f, 0.0f);
        const b2Fixture* hit = nullptr;
        for (const b2Fixture* fixture : m_fixtures) {
            for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                float fraction;
                b2Vec2 normal;
                if (particleShapeSweep(fixture, child, from, to, &fraction, &normal) && fraction < first) {
                    first = fraction;
                    firstNormal = normal;
                    hit = fixture;
                }
            }
        }
        if (!hit)
            continue;
        to = from + first * (to - from) + skin * firstNormal;
        stopAgainst(int32(i), firstNormal, hit, to);
        m_position[i] = to;
    }
}

}  // namespace engine
