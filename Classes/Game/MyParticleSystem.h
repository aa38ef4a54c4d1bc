#pragma once
// A faucet: a node that owns one particle system in the scene's world, the emitter that pours
// into it and the drawing of its drops (one point sprite each, "Point.vsh" / "Point.fsh").
// Type 1 pours water, type 2 the viscous petrol; any other type makes a faucet without particles.
#include <box2d/box2d.h>

#include "Game/RadialEmitter.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Node.h"

class MyParticleSystem : public engine::Node {
  public:
    static constexpr int kWater = 1;
    static constexpr int kViscous = 2;
    static constexpr int kMaxParticles = 600;
    static constexpr float kRate = 60.0f;  // particles a second while pouring
    static constexpr float kPourSpeed = 90.0f;
    static constexpr float kStep = 0.016666668f;

    MyParticleSystem(b2World* world, engine::Point position, int facing, engine::Color3B colour, int type);
    ~MyParticleSystem() override;

    using engine::Node::init;
    void init(b2World* world, engine::Color3B colour, int type);
    void initProgram();
    void initEmitter(int type);
    // The emitter sits 1 m right of and 1 m above the faucet's pixel position (faces 1 and -1 only).
    void updatePosition(engine::Point position);
    void startEmitter();
    void stopEmitter();
    using engine::Node::update;
    // One emitter step of 1/60 s, whatever the frame time.
    void update();

    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld, float opacity) override;

    engine::b2ParticleSystem* m_pParticleSystem = nullptr;  // null for types other than 1 and 2
    b2World* m_pWorld = nullptr;
    RadialEmitter emitter;
    int m_nFacing = 0;         // 1 pours right, -1 left; other values leave the emitter where it is
    engine::Point m_position;  // design pixels

  private:
    engine::RefPtr<engine::GLProgram> m_program;
};
