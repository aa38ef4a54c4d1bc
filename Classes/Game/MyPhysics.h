#pragma once
// The physics layer of the running scene: one b2World, bodies for sprites (simple shapes or named
// shapes of the shape cache), body-to-sprite synchronisation, walls, the drag joint, ropes,
// tentacles and the single joints the objects need. 32 design pixels per metre; angles convert
// with the constant 3.14 (not pi) in both directions.
#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/PhysicsShapes.h"
#include "Game/Tentacle.h"
#include "engine/anim/ClipListener.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Implements the clip listener with the default, empty handlers (nothing registers it).
class MyPhysics : public engine::ClipListener {
  public:
    static constexpr float kPtmRatio = 32.0f;
    static constexpr float kAngleConstant = 3.14f;
    static constexpr float kTimeStep = 1.0f / 60.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kParticleIterations = 1;
    // Sprites with these tags lead their bodies (saws and moving platforms, in either numbering).
    static constexpr int kLeadingTagA = 33;
    static constexpr int kLeadingTagB = 32;
    static constexpr int kTentacleHeadTag = 28;

    static MyPhysics* myPhysics;
    static double s_physicsMilliseconds;
    static std::vector<b2Body*> RopeBody;
    static std::vector<b2Joint*> jointList;

    // Makers of the rope segments' and tentacle beads' actor nodes. Unset (the game): a RopeAnimNode
    // and a BeadsAnimNode with their clips; tests put plain nodes here.
    static std::function<engine::Node*()> ropeSegmentFactory;
    static std::function<engine::Node*()> tentacleBeadsFactory;

    static MyPhysics* getInstance();
    // Deletes the singleton (with its world) and forgets it.
    static void destroyInstance();

    MyPhysics();
    ~MyPhysics() override;
    MyPhysics(const MyPhysics&) = delete;
    MyPhysics& operator=(const MyPhysics&) = delete;

    void initPhysics(const std::string& shapeFile);
    b2World* getMyWorld() const { return m_pWorld; }
    void deleteMyWorld();
    // One fixed 1/60 s step whatever `dt` is, then the particle systems of the world.
    void updatePhysics(float dt);
    void updateBodies();
    // Milliseconds spent stepping and syncing since the last call (the frame benchmark's split).
    static double takePhysicsMilliseconds();
    static void addPhysicsMilliseconds(double ms) { s_physicsMilliseconds += ms; }

    b2Body* addPhysicsBody(engine::Node* sprite, const std::string& shapeName, int unused, b2BodyType type);
    b2Body* addPhysicsBody(engine::Node* node, PhysicsShapes::SHAPE_TYPE shape, b2BodyType type,
                           bool useRotation, bool collides);
    b2Body* getBodyFromSprite(const engine::Node* sprite);
    // The same for callers that act on the body: null (skip it) with one log line when there is none.
    b2Body* getBodyFromSpriteOrLog(const engine::Node* sprite);
    static engine::Node* getSpriteFromBody(const b2Body* body);

    b2Body* createBoundary(const engine::Point& centre, const engine::Size& size);
    b2Body* createGroundBody();

    void activateMouseJoint() { m_bMouseJointActive = true; }
    bool isMouseJointActive() const { return m_bMouseJointActive; }
    b2MouseJoint* mouseDown(const engine::Point& point);
    void mouseMove(const engine::Point& point);
    void mouseUp();
    b2MouseJoint* getMouseJoint() const { return m_pMouseJoint; }

    b2Body* getBodyAtPoint(const engine::Point& point);
    static float rndup(float x);

    // Ropes, tentacles and joints.
    bool createRope(const engine::Point& start, const engine::Point& end, engine::Node* layer);
    void erasePrevRope();
    Tentacle* createTentacle(engine::Node* head, int side, b2Body* root, const engine::Point& point,
                             int length);
    b2Joint* createWeldJoint(b2Body* a, b2Body* b);
    void deleteWeldJoint(b2Joint* joint);
    b2Joint* createPrismaticJoint(b2Body* body, b2Vec2 axis, float upper);
    b2Joint* createRotatingPlatformJoint(b2Body* platform, b2Vec2 pivot, engine::Node* sprite);
    b2Joint* getRotatingJoint() const { return m_pRotatingJoint; }
    engine::Node* getLayer() const { return m_pLayer; }
    // The layer that receives the pictures of ropes and tentacles. createRope sets it too; World 2
    // grows tentacles without drawing a rope, so its scene sets it while building the level.
    void setLayer(engine::Node* layer) { m_pLayer = layer; }

    static float toBodyAngle(float rotationDegrees) { return rotationDegrees * kAngleConstant / 180.0f; }
    static float toSpriteRotation(float angle) { return angle * -180.0f / kAngleConstant; }

  private:
    void createWorld();
    b2Body* addCircleSegment(const b2Vec2& position, b2BodyType type, float radius, uint16_t maskBits,
                             engine::Node* picture);
    void forgetWorldPointers();

    b2World* m_pWorld = nullptr;
    engine::Node* m_pScratchSprite = nullptr;
    b2MouseJoint* m_pMouseJoint = nullptr;
    bool m_bMouseJointActive = false;
    engine::Node* m_pLayer = nullptr;
    b2Joint* m_pRotatingJoint = nullptr;
};
