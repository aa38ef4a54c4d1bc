/*
 * Simulates and draws a limited pool of short-lived textured particles around a source point.
 * While the effect is active, update turns elapsed time into new particles through emitOne, then
 * ages, steers and recolours the live ones; draw only reads the result and builds one quad per
 * particle. Initialisation has to succeed first, since it sets the pool limit, the emission rate
 * and a default texture, and onEnter is what gets update scheduled. stopSystem ends emission but
 * lets live particles die out, while resetSystem drops them and starts over.
 */
#include "engine/scene/ParticleFlower.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/CosmeticRandom.h"

namespace engine {

namespace {

constexpr const char* kDotTextureKey = "engine:particle-dot";

// A soft white dot: the look of the effect when the game gives no texture.
Texture2D* defaultDotTexture() {
    TextureCache* cache = TextureCache::getInstance();
    // While the cache holds the dot, further effects share it and skip the pixel loop.
    if (Texture2D* existing = cache->textureForKey(kDotTextureKey))
        return existing;
    constexpr int kSize = 32;
    Image dot(kSize, kSize, Color4B(255, 255, 255, 0));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres map to -1..1 on each axis: x = 0 gives -0.96875 and x = 31 gives
            // 0.96875, so the dot is symmetric.
            const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
            // Reaches 0 at the unit circle, which leaves the corners fully transparent. Squaring
            // it below softens the edge: a falloff of 0.5 gives alpha 63.
            const float falloff = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            dot.setPixel(x, y, Color4B(255, 255, 255, static_cast<uint8_t>(255.0f * falloff * falloff)));
        }
    }
    return cache->addImage(dot, kDotTextureKey);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

ParticleFlower* ParticleFlower::create() {
    return createWithTotalParticles(250);
}

ParticleFlower* ParticleFlower::createWithTotalParticles(unsigned total) {
    auto* flower = new ParticleFlower();
    if (flower->initWithTotalParticles(total)) {
        flower->autorelease();
        return flower;
    }
    delete flower;
    return nullptr;
}

bool ParticleFlower::init() {
    return initWithTotalParticles(250);
}

bool ParticleFlower::initWithTotalParticles(unsigned total) {
    if (!Node::init() || total == 0)
        return false;
    m_totalParticles = total;
    m_particles.reserve(total);
    // Emits one full pool per mean lifetime: 250 particles over 4 seconds gives 62.5 per second.
    // The rate is not recomputed when setLife is called later.
    m_emissionRate = static_cast<float>(total) / m_life;
    setAnchorPoint(Point(0.5f, 0.5f));
    setTexture(defaultDotTexture());
    return true;
}

ParticleFlower::~ParticleFlower() = default;

void ParticleFlower::setTexture(Texture2D* texture) {
    m_texture = texture;
}

void ParticleFlower::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0.0f;
}

void ParticleFlower::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

void ParticleFlower::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleFlower::emitOne() {
    Particle p;
    p.position = Point(m_posVar.x * cosmeticRandomMinus1To1(), m_posVar.y * cosmeticRandomMinus1To1());
    // With the defaults of 90 +- 360 degrees, particles leave in every direction.
    const float angle = degreesToRadians(m_angle + m_angleVar * cosmeticRandomMinus1To1());
    const float speed = m_speed + m_speedVar * cosmeticRandomMinus1To1();
    p.direction = Point(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = m_radialAccel + m_radialAccelVar * cosmeticRandomMinus1To1();
    p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * cosmeticRandomMinus1To1();
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * cosmeticRandomMinus1To1());
    p.color = Color4F(clamp01(m_startColor.r + m_startColorVar.r * cosmeticRandomMinus1To1()),
                      clamp01(m_startColor.g + m_startColorVar.g * cosmeticRandomMinus1To1()),
                      clamp01(m_startColor.b + m_startColorVar.b * cosmeticRandomMinus1To1()),
                      clamp01(m_startColor.a + m_startColorVar.a * cosmeticRandomMinus1To1()));
    // Keeps the division below finite when the variance brings the lifetime down to 0; such a
    // particle is removed in the same update that emits it.
    const float life = std::max(p.timeToLive, 0.0001f);
    // Change per second that reaches the end colour exactly at death: red going from 0.8 to 0 over
    // 4 seconds gets -0.2.
    p.deltaColor = Color4F((m_endColor.r - p.color.r) / life, (m_endColor.g - p.color.g) / life,
                           (m_endColor.b - p.color.b) / life, (m_endColor.a - p.color.a) / life);
    p.size = std::max(0.0f, m_startSize + m_startSizeVar * cosmeticRandomMinus1To1());
    m_particles.push_back(p);
}

void ParticleFlower::update(float dt) {
    if (dt <= 0.0f)
        return;
    if (m_active && m_emissionRate > 0.0f) {
        const float interval = 1.0f / m_emissionRate;
        m_emitCounter += dt;
        // Emits one particle per whole interval and carries the rest over. At 62.5 per second the
        // interval is 0.016, so a dt of 0.1 emits 6 and leaves 0.004.
        while (m_particles.size() < m_totalParticles && m_emitCounter > interval) {
            emitOne();
            m_emitCounter -= interval;
        }
        if (m_particles.size() >= m_totalParticles)
            m_emitCounter = 0.0f;  // no backlog burst later
        m_elapsed += dt;
        if (m_duration != kDurationInfinity && m_elapsed > m_duration)
            stopSystem();
    }

    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // Order does not matter, so the last particle fills the gap. The index stays put
            // because the particle moved here has not been advanced yet.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        const float distance = p.position.length();
        // A particle exactly on the source has no outward direction; the zero vector gives it no
        // acceleration for this step instead of dividing by zero.
        const Point radial = distance > 0.0f ? p.position / distance : Point();
        const Point tangential(-radial.y, radial.x);
        // Velocity changes before position. A negative radial value, as in the default, pulls back
        // towards the source, and the tangential part bends the path sideways into a swirl.
        p.direction += (radial * p.radialAccel + tangential * p.tangentialAccel) * dt;
        p.position += p.direction * dt;
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        ++i;
    }

    // Comes last because leaving the parent may release the final reference to this node.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && getParent()) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleFlower::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (!m_texture || m_particles.empty() || opacity <= 0.0f)
        return;
    // The source is added at draw time, so moving it also shifts the particles already alive.
    const Point origin = m_sourcePosition + getAnchorPointInPoints();
    for (const Particle& p : m_particles) {
        const float half = p.size * 0.5f;
        const Point centre = origin + p.position;
        const float a = clamp01(p.color.a) * opacity;
        // Colour is multiplied by alpha, and 0.5 is added to round: red 0.5 at alpha 0.5 becomes
        // 64.
        const Color4B color(static_cast<uint8_t>(clamp01(p.color.r) * a * 255.0f + 0.5f),
                            static_cast<uint8_t>(clamp01(p.color.g) * a * 255.0f + 0.5f),
                            static_cast<uint8_t>(clamp01(p.color.b) * a * 255.0f + 0.5f),
                            static_cast<uint8_t>(a * 255.0f + 0.5f));
        Quad quad;
        quad.bl = {nodeToWorld.apply(centre + Point(-half, -half)), color, 0.0f, 1.0f};
        quad.br = {nodeToWorld.apply(centre + Point(half, -half)), color, 1.0f, 1.0f};
        quad.tl = {nodeToWorld.apply(centre + Point(-half, half)), color, 0.0f, 0.0f};
        quad.tr = {nodeToWorld.apply(centre + Point(half, half)), color, 1.0f, 0.0f};
        renderer.drawQuad(m_texture.get(), quad, BlendMode::Additive);
    }
}

}  // namespace engine
