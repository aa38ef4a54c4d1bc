#pragma once
// The ready-made flower effect: textured, additively blended particles swirling out of the node's
// position. Cosmetic only: its randomness comes from the cosmetic random stream, never the game's.
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class ParticleFlower : public Node {
  public:
    static constexpr float kDurationInfinity = -1.0f;

    static ParticleFlower* create();  // 250 particles
    static ParticleFlower* createWithTotalParticles(unsigned total);
    bool init() override;
    bool initWithTotalParticles(unsigned total);
    ParticleFlower() = default;
    ~ParticleFlower() override;

    // Default: a soft round dot made in memory.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }

    // Seconds each particle lives, +- variance.
    void setLife(float life) { m_life = life; }
    float getLife() const { return m_life; }
    void setLifeVar(float v) { m_lifeVar = v; }
    float getLifeVar() const { return m_lifeVar; }
    // Start speed, pixels per second, +- variance.
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    void setSpeedVar(float v) { m_speedVar = v; }
    float getSpeedVar() const { return m_speedVar; }
    // New particles per second.
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    float getEmissionRate() const { return m_emissionRate; }
    // Seconds of emission (kDurationInfinity = forever); live particles finish their life after it.
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    // Where new particles start, in the node's space, +- variance per axis.
    void setSourcePosition(const Point& p) { m_sourcePosition = p; }
    void setPosVar(const Point& v) { m_posVar = v; }
    const Point& getPosVar() const { return m_posVar; }
    void setStartSize(float size) { m_startSize = size; }
    void setStartSizeVar(float v) { m_startSizeVar = v; }
    void setStartColor(const Color4F& c) { m_startColor = c; }
    void setStartColorVar(const Color4F& c) { m_startColorVar = c; }
    void setEndColor(const Color4F& c) { m_endColor = c; }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }

    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_active; }
    unsigned getParticleCount() const { return static_cast<unsigned>(m_particles.size()); }
    unsigned getTotalParticles() const { return m_totalParticles; }

    void onEnter() override;
    // Advances the effect (scheduled every frame while running; tests call it directly).
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

  private:
    struct Particle {
        Point position;   // relative to the source
        Point direction;  // pixels per second
        float radialAccel;
        float tangentialAccel;
        Color4F color;
        Color4F deltaColor;
        float size;
        float timeToLive;
    };
    void emitOne();

    std::vector<Particle> m_particles;
    RefPtr<Texture2D> m_texture;
    unsigned m_totalParticles = 250;
    float m_life = 4.0f;
    float m_lifeVar = 1.0f;
    float m_speed = 80.0f;
    float m_speedVar = 10.0f;
    float m_emissionRate = 62.5f;
    float m_duration = kDurationInfinity;
    Point m_sourcePosition;
    Point m_posVar;
    float m_angle = 90.0f;
    float m_angleVar = 360.0f;
    float m_radialAccel = -60.0f;
    float m_radialAccelVar = 0.0f;
    float m_tangentialAccel = 15.0f;
    float m_tangentialAccelVar = 0.0f;
    float m_startSize = 30.0f;
    float m_startSizeVar = 10.0f;
    Color4F m_startColor{0.5f, 0.5f, 0.5f, 1.0f};
    Color4F m_startColorVar{0.5f, 0.5f, 0.5f, 0.5f};
    Color4F m_endColor{0.0f, 0.0f, 0.0f, 1.0f};
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
};

}  // namespace engine
