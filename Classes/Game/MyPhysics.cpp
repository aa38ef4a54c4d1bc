/*
 * Owns a Box2D world and keeps its bodies in step with the nodes that show them. Each body carries
 * its node, or null, as a plain pointer in its user data; the sync, the lookups and the touch test
 * all go through it, so a node must not be freed while its body still points to it.
 * updatePhysics() advances the world and updateBodies() then carries the result over to the nodes.
 * initPhysics() loads the named shapes, so it has to run before a body asks for a shape by name.
 */
#include "Game/MyPhysics.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/physics/ParticleStep.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/scene/Node.h"

MyPhysics* MyPhysics::myPhysics = nullptr;
std::vector<b2Body*> MyPhysics::RopeBody;
std::vector<b2Joint*> MyPhysics::jointList;
std::function<engine::Node*()> MyPhysics::ropeSegmentFactory;
std::function<engine::Node*()> MyPhysics::tentacleBeadsFactory;

namespace {

// Adds the time of a physics step or sync to what takePhysicsMilliseconds() reports.
class PhysicsStopwatch {
  public:
    PhysicsStopwatch() : m_start(std::chrono::steady_clock::now()) {}
    // Adding the time in the destructor counts the whole scope of the caller, however it is left.
    ~PhysicsStopwatch() {
        MyPhysics::addPhysicsMilliseconds(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count());
    }

  private:
    std::chrono::steady_clock::time_point m_start;
};

b2Vec2 toMetres(const engine::Point& p) {
    return b2Vec2(p.x / MyPhysics::kPtmRatio, p.y / MyPhysics::kPtmRatio);
}

// The definition only points to the shape, so the shape must live until CreateFixture() has cloned
// it.
b2FixtureDef fixtureDef(const b2Shape* shape, float friction, float restitution, float density) {
    b2FixtureDef def;
    def.shape = shape;
    def.friction = friction;
    def.restitution = restitution;
    def.density = density;
    def.isSensor = false;
    def.filter.categoryBits = 0x0001;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
    return def;
}

// Box2D aborts on a dynamic fixture without area; a node without size gets the smallest one.
float atLeastSlop(float halfExtent) {
    return std::isfinite(halfExtent) && halfExtent > b2_linearSlop ? halfExtent : b2_linearSlop;
}

}  // namespace

MyPhysics* MyPhysics::getInstance() {
    if (!myPhysics)
        myPhysics = new MyPhysics();
    return myPhysics;
}

void MyPhysics::destroyInstance() {
    delete myPhysics;
    myPhysics = nullptr;
}

MyPhysics::MyPhysics() {
    createWorld();
}

MyPhysics::~MyPhysics() {
    // The shape cache goes with this object, so a new instance needs initPhysics() again before it
    // can build named shapes.
    engine::PhysicsShapeCache::destroyInstance();
    m_pScratchSprite = nullptr;
    deleteMyWorld();
}

void MyPhysics::createWorld() {
    m_pWorld = new b2World(b2Vec2(0.0f, -9.8f));
}

void MyPhysics::initPhysics(const std::string& shapeFile) {
    // After deleteMyWorld() the same instance can start over here with a fresh world.
    if (!m_pWorld)
        createWorld();
    m_pWorld->SetAllowSleeping(true);
    m_pWorld->SetContinuousPhysics(true);
    engine::PhysicsShapeCache::getInstance().addShapesWithFile(shapeFile);
}

void MyPhysics::forgetWorldPointers() {
    // Rope bodies and joints die with the world; only the lists are emptied.
    RopeBody.clear();
    jointList.clear();
    m_pMouseJoint = nullptr;
    m_pRotatingJoint = nullptr;
}

void MyPhysics::deleteMyWorld() {
    if (!m_pWorld)
        return;
    forgetWorldPointers();
    // Has to come before the delete, because it is given the world that is about to go.
    engine::removeParticleSteps(m_pWorld);
    delete m_pWorld;
    m_pWorld = nullptr;
}

double MyPhysics::s_physicsMilliseconds = 0.0;

double MyPhysics::takePhysicsMilliseconds() {
    return std::exchange(s_physicsMilliseconds, 0.0);
}

void MyPhysics::updatePhysics(float /*dt*/) {
    if (!m_pWorld)
        return;
    const PhysicsStopwatch stopwatch;
    // The game time that passes depends on the number of calls alone: 30 calls advance the world
    // by half a second, however long they took.
    engine::stepWorld(m_pWorld, kTimeStep, kVelocityIterations, kPositionIterations, kParticleIterations);
}

void MyPhysics::updateBodies() {
    if (!m_pWorld)
        return;
    const PhysicsStopwatch stopwatch;
    for (b2Body* body = m_pWorld->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* sprite = getSpriteFromBody(body);
        m_pScratchSprite = sprite;
        if (!sprite)
            continue;
        // For these tags the sprite drives the body: a sprite at (320, 64) puts its body at (10,
        // 2) with angle 0. The copy back below then leaves the position as it was and sets the
        // sprite's rotation to 0.
        if (sprite->getTag() == kLeadingTagA || sprite->getTag() == kLeadingTagB) {
            // Moving a body updates the broad phase: only when its sprite has moved.
            const b2Vec2 wanted = toMetres(sprite->getPosition());
            if (!(wanted == body->GetPosition()) || body->GetAngle() != 0.0f)
                body->SetTransform(wanted, 0.0f);
            // SetTransform() does not wake a sleeping body, and this world lets bodies sleep.
            body->SetAwake(true);
        }
        const b2Vec2& position = body->GetPosition();
        sprite->setPosition(engine::Point(position.x * kPtmRatio, position.y * kPtmRatio));
        // The sign turns because Box2D angles grow anticlockwise: 1.57 becomes -90 degrees.
        sprite->setRotation(toSpriteRotation(body->GetAngle()));
    }
}

b2Body* MyPhysics::addPhysicsBody(engine::Node* sprite, const std::string& shapeName, int /*unused*/,
                                  b2BodyType type) {
    if (!m_pWorld || !sprite)
        return nullptr;
    b2BodyDef def;
    def.type = type;
    def.position.Set(0.0f, 0.0f);
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    b2Body* body = m_pWorld->CreateBody(&def);
    auto& cache = engine::PhysicsShapeCache::getInstance();
    cache.addFixturesToBody(body, shapeName);
    body->SetTransform(toMetres(sprite->getPosition()), 0.0f);
    // With the shape's own anchor on the sprite, the sprite's position and the body's origin mean
    // the same point when they are synced.
    sprite->setAnchorPoint(cache.anchorPointForShape(shapeName));
    return body;
}

b2Body* MyPhysics::addPhysicsBody(engine::Node* node, PhysicsShapes::SHAPE_TYPE shape, b2BodyType type,
                                  bool useRotation, bool collides) {
    if (!m_pWorld || !node)
        return nullptr;
    const engine::Size& size = node->getContentSize();
    b2CircleShape circle;
    b2PolygonShape box;
    const b2Shape* chosen = nullptr;
    // A circle takes its size from the height alone, so 64 pixels give a radius of 1 m. Any other
    // shape becomes a box, where 64 x 32 pixels give half extents of 1 and 0.5 m.
    if (shape == PhysicsShapes::SHAPE_CIRCLE) {
        circle.m_radius = atLeastSlop(size.height * 0.5f / kPtmRatio);
        chosen = &circle;
    } else {
        box.SetAsBox(atLeastSlop(size.width * 0.5f / kPtmRatio), atLeastSlop(size.height * 0.5f / kPtmRatio));
        box.m_radius = 0.01f;
        chosen = &box;
    }
    b2FixtureDef fixture = fixtureDef(chosen, 0.2f, 0.6f, 0.8f);
    // Two fixtures touch only if each mask accepts the other's category, so an empty mask ends
    // contact with everything.
    if (!collides)
        fixture.filter.maskBits = 0;

    b2BodyDef def;
    def.type = type;
    def.userData.pointer = reinterpret_cast<uintptr_t>(node);
    b2Body* body = m_pWorld->CreateBody(&def);
    body->CreateFixture(&fixture);
    body->SetTransform(toMetres(node->getPosition()), useRotation ? toBodyAngle(node->getRotation()) : 0.0f);
    return body;
}

b2Body* MyPhysics::getBodyFromSprite(const engine::Node* sprite) {
    // Walls and joint anchors have a null node, so a null sprite would match one of them if it
    // were let through.
    if (!m_pWorld || !sprite)
        return nullptr;
    for (b2Body* body = m_pWorld->GetBodyList(); body; body = body->GetNext()) {
        m_pScratchSprite = getSpriteFromBody(body);
        if (m_pScratchSprite == sprite)
            return body;
    }
    return nullptr;
}

b2Body* MyPhysics::getBodyFromSpriteOrLog(const engine::Node* sprite) {
    b2Body* body = getBodyFromSprite(sprite);
    if (!body) {
        engine::log("Sprite with tag %d has no body: skipped",
                    sprite ? sprite->getTag() : engine::Node::kInvalidTag);
    }
    return body;
}

engine::Node* MyPhysics::getSpriteFromBody(const b2Body* body) {
    if (!body)
        return nullptr;
    return reinterpret_cast<engine::Node*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

// The body gets no user data, so the sync and the touch test pass over it. A wall of 480 x 32
// pixels has half extents of 7.5 and 0.5 m.
b2Body* MyPhysics::createBoundary(const engine::Point& centre, const engine::Size& size) {
    if (!m_pWorld)
        return nullptr;
    b2PolygonShape box;
    box.SetAsBox(size.width * 0.5f / kPtmRatio, size.height * 0.5f / kPtmRatio);
    box.m_radius = 0.01f;
    b2FixtureDef fixture = fixtureDef(&box, 0.2f, 0.8f, 0.8f);
    b2BodyDef def;
    def.type = b2_staticBody;
    b2Body* body = m_pWorld->CreateBody(&def);
    body->CreateFixture(&fixture);
    body->SetTransform(toMetres(centre), 0.0f);
    return body;
}

// A static partner for joints that need a second body. Its place is in metres: (240, 1024) is
// pixel (7680, 32768).
b2Body* MyPhysics::createGroundBody() {
    if (!m_pWorld)
        return nullptr;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(240.0f, 1024.0f);
    b2Body* body = m_pWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.9f, 0.9f);
    b2FixtureDef fixture = fixtureDef(&box, 0.2f, 0.0f, 0.0f);
    body->CreateFixture(&fixture);
    return body;
}

b2MouseJoint* MyPhysics::mouseDown(const engine::Point& point) {
    // While a drag is on, a second touch gets null, so the joint that mouseUp() has to destroy is
    // not overwritten.
    if (!m_pWorld || !m_bMouseJointActive || m_pMouseJoint)
        return nullptr;
    b2Body* body = getBodyAtPoint(point);
    if (!body)
        return nullptr;
    b2MouseJointDef def;
    def.bodyA = createGroundBody();
    def.bodyB = body;
    def.target = toMetres(point);
    engine::Node* sprite = getSpriteFromBody(body);
    // The sprite cannot be null here, since getBodyAtPoint() returns only bodies that have one.
    def.maxForce = sprite->getTag() == kTentacleHeadTag ? 50000.0f : 50.0f;
    // Turns 5 Hz and a damping ratio of 0.7 into stiffness and damping from the masses of the two
    // bodies, so both must be set in the definition first.
    b2LinearStiffness(def.stiffness, def.damping, 5.0f, 0.7f, def.bodyA, def.bodyB);
    def.collideConnected = false;
    m_pMouseJoint = static_cast<b2MouseJoint*>(m_pWorld->CreateJoint(&def));
    body->SetAwake(true);
    return m_pMouseJoint;
}

void MyPhysics::mouseMove(const engine::Point& point) {
    if (m_bMouseJointActive && m_pMouseJoint)
        m_pMouseJoint->SetTarget(toMetres(point));
}

void MyPhysics::mouseUp() {
    if (!m_pMouseJoint || !m_bMouseJointActive)
        return;
    if (m_pWorld)
        m_pWorld->DestroyJoint(m_pMouseJoint);
    m_pMouseJoint = nullptr;
}

b2Body* MyPhysics::getBodyAtPoint(const engine::Point& point) {
    if (!m_pWorld)
        return nullptr;
    for (b2Body* body = m_pWorld->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* sprite = getSpriteFromBody(body);
        m_pScratchSprite = sprite;
        // The test uses the node's bounding box and not the fixture, so the corner of a round
        // sprite counts as a hit. Box2D puts new bodies at the head of its list, so where boxes
        // overlap the newest body wins.
        if (sprite && sprite->boundingBox().containsPoint(point))
            return body;
    }
    return nullptr;
}

float MyPhysics::rndup(float x) {
    float whole = std::floor(x);
    float fraction = x - whole;
    // Halves go up: 2.5 gives 3, 2.4 gives 2 and -2.5 gives -2.
    return fraction >= 0.5f ? x + (1.0f - fraction) : whole;
}
