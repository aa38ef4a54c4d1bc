/*
 * Pours liquid drops into a Box2D world and draws them as points. The constructor builds the parts
 * in a fixed order: the particle system, then the shader program, then the emitter, which reads
 * the system's particle radius. From then on update() only lets the emitter add drops, and draw()
 * passes the system's position buffer to the point renderer. With a type other than the two
 * pouring ones, or without a world, none of this is built and draw() returns at once.
 */
#include "Game/MyParticleSystem.h"

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/DrawPoints.h"
#include "engine/render/GLError.h"

namespace {

engine::b2ParticleSystemDef faucetDef() {
    engine::b2ParticleSystemDef def;
    def.strictContactCheck = false;
    def.density = 1.0f;
    def.gravityScale = 1.0f;
    def.radius = 0.12f;
    // Zero leaves the cap open until init() sets it to 600.
    def.maxCount = 0;
    def.pressureStrength = 0.05f;
    def.dampingStrength = 1.0f;
    def.elasticStrength = 0.25f;
    def.springStrength = 0.25f;
    def.viscousStrength = 0.25f;
    def.surfaceTensionPressureStrength = 0.2f;
    def.surfaceTensionNormalStrength = 0.2f;
    def.repulsiveStrength = 1.0f;
    def.powderStrength = 0.5f;
    def.ejectionStrength = 0.5f;
    def.staticPressureStrength = 0.2f;
    def.staticPressureRelaxation = 0.2f;
    def.staticPressureIterations = 8;
    def.colorMixingStrength = 0.5f;
    def.destroyByAge = true;
    def.lifetimeGranularity = 1.0f / 60.0f;
    return def;
}

}  // namespace

MyParticleSystem::MyParticleSystem(b2World* world, engine::Point position, int facing, engine::Color3B colour,
                                   int type)
    : m_pWorld(world), m_nFacing(facing), m_position(position) {
    if (type == kWater || type == kViscous)
        init(world, colour, type);
}

MyParticleSystem::~MyParticleSystem() {
    engine::destroyParticleSystem(m_pParticleSystem);
}

// The colour does not show: drops are created white and the shader gives them their look.
void MyParticleSystem::init(b2World* world, engine::Color3B, int type) {
    if (!world)
        return;
    engine::b2ParticleSystemDef def = faucetDef();
    m_pParticleSystem = engine::createParticleSystem(world, &def);
    // At 60 drops a second the cap is reached after 10 seconds of pouring; from then on the oldest
    // drops make way for new ones, which is what destruction by age is for.
    m_pParticleSystem->SetMaxParticleCount(kMaxParticles);
    m_pParticleSystem->SetDestructionByAge(true);
    initProgram();
    initEmitter(type);
}

void MyParticleSystem::initProgram() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string vertex = files.getStringFromFile(files.fullPathForFilename("Point.vsh"));
    std::string fragment = files.getStringFromFile(files.fullPathForFilename("Point.fsh"));
    engine::checkGLError("reading the point shaders");
    auto* program = new engine::GLProgram();
    program->initWithVertexShaderByteArray(vertex.c_str(), fragment.c_str());
    engine::checkGLError("creating the point program");
    // m_program takes its own reference, so the one from new is given up on the next line.
    m_program = program;
    program->release();
    // An attribute location takes effect at the next link, so it has to be bound before link().
    m_program->addAttribute("a_position", engine::GLProgram::kAttribPosition);
    engine::checkGLError("binding a_position");
    m_program->link();
    engine::checkGLError("linking the point program");
}

void MyParticleSystem::initEmitter(int type) {
    emitter.setParticleSystem(m_pParticleSystem);
    if (m_nFacing == 1)
        emitter.setVelocity(b2Vec2(kPourSpeed, 0.0f));
    else if (m_nFacing == -1)
        emitter.setVelocity(b2Vec2(-kPourSpeed, 0.0f));
    else
        emitter.setVelocity(b2Vec2(0.0f, 0.0f));
    updatePosition(m_position);
    // A vertical segment of one particle diameter.
    emitter.setExtent(b2Vec2(0.0f, 2.0f * m_pParticleSystem->GetRadius() * 0.5f));
    emitter.setColour(engine::b2ParticleColor(255, 255, 255, 255));
    emitter.setRate(kRate);
    emitter.setParticleFlags(type == kViscous ? engine::b2_viscousParticle : engine::b2_waterParticle);
}

void MyParticleSystem::updatePosition(engine::Point position) {
    if (m_nFacing != 1 && m_nFacing != -1)
        return;
    // A pixel x of 320 gives 1 + 320 / 32 = 11 metres.
    emitter.setCentre(b2Vec2(1.0f + position.x / 32.0f, 1.0f + position.y / 32.0f));
}

void MyParticleSystem::startEmitter() {
    emitter.setRate(kRate);
}

void MyParticleSystem::stopEmitter() {
    emitter.setRate(0.0f);
}

void MyParticleSystem::update() {
    // 60 drops a second times 1/60 s makes about one drop a call.
    emitter.Step(kStep, nullptr, 0);
}

void MyParticleSystem::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld, float) {
    if (!m_pParticleSystem || !m_program)
        return;
    const b2Vec2* positions = m_pParticleSystem->GetPositionBuffer();
    // A b2Vec2 is two floats in a row, so the buffer can be read as x, y pairs in metres.
    engine::drawPoints(renderer, *m_program, positions ? &positions[0].x : nullptr,
                       size_t(m_pParticleSystem->GetParticleCount()), nodeToWorld);
}
