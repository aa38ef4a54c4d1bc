/*
 * Checks how MyPhysics ties sprite nodes to Box2D bodies. Sprite positions are divided by 32 on
 * the way in; updatePhysics then advances the world, and updateBodies carries positions back to
 * the sprites, or the other way for nodes with certain tags. Other tests pin the fixture values,
 * the search for a body under a point, the drag joint, and the static lists and shape cache that
 * have to be emptied when the manager is destroyed. The tests work on m_physics from the shared
 * fixture.
 */
#include "Game/MyPhysics.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/MoveTo.h"
#include "engine/physics/ParticleStep.h"
#include "physics/PhysicsTestBase.h"
#include "support/LogCapture.h"

namespace {

using engine::Point;
using engine::Size;

using MyPhysicsTest = PhysicsTestBase;
using testkit::LogCapture;

TEST_F(MyPhysicsTest, BodyPositionIsSpritePositionOverThirtyTwoAndWrittenBack) {
    engine::Node* sprite = node(Point(64, 96), Size(32, 32));
    b2Body* body = m_physics->addPhysicsBody(sprite, PhysicsShapes::SHAPE_BOX, b2_staticBody, false, true);
    EXPECT_EQ(body->GetPosition(), b2Vec2(2.0f, 3.0f));
    m_physics->updatePhysics(1.0f / 60.0f);
    m_physics->updateBodies();
    EXPECT_EQ(sprite->getPosition(), Point(64, 96));
    EXPECT_EQ(MyPhysics::getSpriteFromBody(body), sprite);
    EXPECT_EQ(m_physics->getBodyFromSprite(sprite), body);
}

// The conversion uses 3.14 and not the full pi: 90 degrees is 90 * 3.14 / 180 = 1.57, where pi
// would give 1.5708 and fail the comparison. The sign changes only on the way back: 3.14 becomes
// -180, while 90 becomes +1.57.
TEST_F(MyPhysicsTest, AnglesConvertWithTheConstant314) {
    EXPECT_EQ(MyPhysics::toSpriteRotation(3.14f), -180.0f);
    EXPECT_FLOAT_EQ(MyPhysics::toBodyAngle(90.0f), 1.57f);
    engine::Node* sprite = node(Point(0, 0), Size(32, 32));
    sprite->setRotation(90.0f);
    b2Body* turned = m_physics->addPhysicsBody(sprite, PhysicsShapes::SHAPE_BOX, b2_staticBody, true, true);
    EXPECT_FLOAT_EQ(turned->GetAngle(), 1.57f);
    b2Body* flat = m_physics->addPhysicsBody(node(Point(0, 0), Size(32, 32)), PhysicsShapes::SHAPE_BOX,
                                             b2_staticBody, false, true);
    EXPECT_EQ(flat->GetAngle(), 0.0f);
    turned->SetTransform(turned->GetPosition(), 3.14f);
    m_physics->updateBodies();
    EXPECT_EQ(sprite->getRotation(), -180.0f);
}

// Halves go up towards positive infinity, so -0.5 gives 0, where std::round would give -1.
TEST_F(MyPhysicsTest, RndupRoundsHalfUp) {
    const std::vector<std::pair<float, float>> cases = {{2.5f, 3.0f}, {2.49f, 2.0f},  {3.0f, 3.0f},
                                                        {0.0f, 0.0f}, {9.99f, 10.0f}, {-0.5f, 0.0f}};
    for (const auto& [x, rounded] : cases)
        EXPECT_EQ(MyPhysics::rndup(x), rounded) << x;
}

TEST_F(MyPhysicsTest, SimpleShapesCarryTheirFixtureValues) {
    engine::Node* ball = node(Point(32, 32), Size(20, 40));
    b2Body* circle =
        m_physics->addPhysicsBody(ball, PhysicsShapes::SHAPE_CIRCLE, b2_dynamicBody, false, true);
    b2Fixture* f = circle->GetFixtureList();
    ASSERT_EQ(f->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 40 * 0.5f / 32);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.6f);
    EXPECT_FLOAT_EQ(f->GetDensity(), 0.8f);
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(circle->GetType(), b2_dynamicBody);

    b2Body* box = m_physics->addPhysicsBody(node(Point(0, 0), Size(64, 32)), PhysicsShapes::SHAPE_BOX,
                                            b2_kinematicBody, false, false);
    // SetAsBox puts the upper right corner at index 2, so that vertex reads as the half size: 64 /
    // 2 / 32 = 1 and 32 / 2 / 32 = 0.5.
    auto* polygon = static_cast<b2PolygonShape*>(box->GetFixtureList()->GetShape());
    EXPECT_FLOAT_EQ(polygon->m_vertices[2].x, 1.0f);
    EXPECT_FLOAT_EQ(polygon->m_vertices[2].y, 0.5f);
    EXPECT_FLOAT_EQ(polygon->m_radius, 0.01f);
    EXPECT_EQ(box->GetFixtureList()->GetFilterData().maskBits, 0);  // collides with nothing

    // A node without size still gets a body Box2D accepts.
    b2Body* empty = m_physics->addPhysicsBody(node(Point(0, 0), Size(0, 0)), PhysicsShapes::SHAPE_BOX,
                                              b2_dynamicBody, false, true);
    EXPECT_GT(empty->GetMass(), 0.0f);
}

TEST_F(MyPhysicsTest, NamedShapeBodiesComeFromTheShapeCache) {
    engine::Node* sprite = node(Point(64, 32), Size(128, 32));
    b2Body* body = m_physics->addPhysicsBody(sprite, "Platform_01", 1, b2_dynamicBody);
    ASSERT_NE(body->GetFixtureList(), nullptr);
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetDensity(), 2.0f);
    EXPECT_EQ(body->GetPosition(), b2Vec2(2.0f, 1.0f));
    EXPECT_EQ(body->GetAngle(), 0.0f);
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.25f));

    LogCapture log;
    // An unknown name still yields a body, but one without fixtures, and exactly one log line.
    // Callers cannot take a non-null result as proof that the shape was found.
    b2Body* bare = m_physics->addPhysicsBody(node(Point(0, 0), Size(8, 8)), "NoSuchShape", 1, b2_dynamicBody);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetFixtureList(), nullptr);
    EXPECT_EQ(log.count("Shape NoSuchShape is not in the shape cache"), 1);
}

TEST_F(MyPhysicsTest, WallsAndAnchorBodies) {
    b2Body* wall = m_physics->createBoundary(Point(240, 0), Size(480, 32));
    EXPECT_EQ(wall->GetType(), b2_staticBody);
    EXPECT_EQ(wall->GetPosition(), b2Vec2(7.5f, 0.0f));
    b2Fixture* f = wall->GetFixtureList();
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.8f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(f->GetDensity(), 0.8f);
    EXPECT_FLOAT_EQ(static_cast<b2PolygonShape*>(f->GetShape())->m_vertices[2].x, 7.5f);

    int before = bodyCount();
    b2Body* ground = m_physics->createGroundBody();
    m_physics->createGroundBody();
    EXPECT_EQ(bodyCount(), before + 2);  // a new one every call
    // In world units as they stand: this position is not divided by 32 as sprite positions are.
    EXPECT_EQ(ground->GetPosition(), b2Vec2(240.0f, 1024.0f));
    EXPECT_EQ(ground->GetType(), b2_staticBody);
    EXPECT_FLOAT_EQ(static_cast<b2PolygonShape*>(ground->GetFixtureList()->GetShape())->m_vertices[2].x,
                    0.9f);
    EXPECT_FLOAT_EQ(ground->GetFixtureList()->GetRestitution(), 0.0f);
}

TEST_F(MyPhysicsTest, BodyAtPointIsTheNewestWithASpriteThere) {
    engine::Node* older = node(Point(100, 100), Size(50, 50));
    engine::Node* newer = node(Point(120, 120), Size(50, 50));
    m_physics->addPhysicsBody(older, PhysicsShapes::SHAPE_BOX, b2_staticBody, false, true);
    b2Body* newest = m_physics->addPhysicsBody(newer, PhysicsShapes::SHAPE_BOX, b2_staticBody, false, true);
    m_physics->createGroundBody();  // no sprite: skipped
    // (130, 130) goes to the later body, while (105, 105) lies left of and below the newer
    // sprite's position, so the search goes on to the older one.
    EXPECT_EQ(m_physics->getBodyAtPoint(Point(130, 130)), newest);
    EXPECT_EQ(MyPhysics::getSpriteFromBody(m_physics->getBodyAtPoint(Point(105, 105))), older);
    EXPECT_EQ(m_physics->getBodyAtPoint(Point(400, 400)), nullptr);
}

// A drag is refused before activateMouseJoint, on an empty spot and while another joint exists,
// and each refusal is tried in the state that causes it. The node carrying kTentacleHeadTag gets a
// maximum force of 50000, the other one 50.
TEST_F(MyPhysicsTest, DragJoint) {
    engine::Node* head = node(Point(100, 100), Size(50, 50), MyPhysics::kTentacleHeadTag);
    engine::Node* other = node(Point(300, 300), Size(50, 50));
    b2Body* headBody = m_physics->addPhysicsBody(head, PhysicsShapes::SHAPE_BOX, b2_dynamicBody, false, true);
    m_physics->addPhysicsBody(other, PhysicsShapes::SHAPE_BOX, b2_dynamicBody, false, true);

    EXPECT_EQ(m_physics->mouseDown(Point(110, 110)), nullptr);  // dragging not enabled
    m_physics->activateMouseJoint();
    int before = bodyCount();
    EXPECT_EQ(m_physics->mouseDown(Point(10, 10)), nullptr);  // empty spot
    EXPECT_EQ(bodyCount(), before);

    b2MouseJoint* joint = m_physics->mouseDown(Point(110, 110));
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(bodyCount(), before + 1);
    EXPECT_EQ(joint->GetBodyB(), headBody);
    EXPECT_EQ(joint->GetTarget(), b2Vec2(110.0f / 32, 110.0f / 32));
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 50000.0f);
    float stiffness = 0, damping = 0;
    // Stiffness depends on the masses, so the expected values are worked out from the joint's own
    // bodies, for 5 Hz and a damping ratio of 0.7.
    b2LinearStiffness(stiffness, damping, 5.0f, 0.7f, joint->GetBodyA(), headBody);
    EXPECT_FLOAT_EQ(joint->GetStiffness(), stiffness);
    EXPECT_FLOAT_EQ(joint->GetDamping(), damping);
    EXPECT_FALSE(joint->GetCollideConnected());
    EXPECT_EQ(m_physics->mouseDown(Point(310, 310)), nullptr);  // one joint at a time

    m_physics->mouseMove(Point(160, 64));
    EXPECT_EQ(joint->GetTarget(), b2Vec2(5.0f, 2.0f));
    m_physics->mouseUp();
    EXPECT_EQ(m_physics->getMouseJoint(), nullptr);
    EXPECT_EQ(m_physics->getMyWorld()->GetJointCount(), 0);

    b2MouseJoint* second = m_physics->mouseDown(Point(310, 310));
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->GetMaxForce(), 50.0f);
    // Each successful mouseDown adds one body for the joint to hang from. mouseUp removes the
    // joint but not that body, so two drags leave two more.
    EXPECT_EQ(bodyCount(), before + 2);
}

TEST_F(MyPhysicsTest, ASawMovedByAnActionMovesItsBodyInTheSameFrame) {
    // For these two tags the sprite leads and the body follows. The action has to run before
    // updateBodies for the body to reach the new place in the same frame: (160, 320) / 32 = (5,
    // 10).
    for (int tag : {33, 32}) {
        SCOPED_TRACE(tag);
        engine::Node* saw = node(Point(0, 0), Size(40, 40), tag);
        b2Body* body =
            m_physics->addPhysicsBody(saw, PhysicsShapes::SHAPE_CIRCLE, b2_kinematicBody, false, true);
        saw->runAction(engine::MoveTo::create(1.0f / 60.0f, Point(160, 320)));
        body->SetAwake(false);
        frame();  // the action moves the sprite
        m_physics->updatePhysics(1.0f / 60.0f);
        m_physics->updateBodies();
        EXPECT_EQ(body->GetPosition(), b2Vec2(5.0f, 10.0f));
        EXPECT_TRUE(body->IsAwake());
        EXPECT_EQ(saw->getPosition(), Point(160, 320));
    }
    // Any other tag follows its body.
    engine::Node* plain = node(Point(0, 0), Size(40, 40), 21);
    b2Body* body =
        m_physics->addPhysicsBody(plain, PhysicsShapes::SHAPE_CIRCLE, b2_kinematicBody, false, true);
    // Here the body leads, so the sprite's new place is overwritten by the body's.
    plain->setPosition(Point(160, 320));
    m_physics->updateBodies();
    EXPECT_EQ(body->GetPosition(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(plain->getPosition(), Point(0, 0));
}

TEST_F(MyPhysicsTest, EveryUpdateIsOneFixedStepThenTheParticleSteps) {
    engine::Node* ball = node(Point(100, 400), Size(20, 20));
    b2Body* body = m_physics->addPhysicsBody(ball, PhysicsShapes::SHAPE_CIRCLE, b2_dynamicBody, false, true);
    std::vector<std::pair<float, int>> particleSteps;
    engine::addParticleStep(m_physics->getMyWorld(), this, [&](float step, int iterations) {
        particleSteps.emplace_back(step, iterations);
    });
    // The argument does not change the step: 0 and 5 seconds both advance the world by 1/60 s. One
    // step of gravity gives -9.8 / 60 = -0.163, and the second doubles it.
    m_physics->updatePhysics(0.0f);
    float afterOne = body->GetLinearVelocity().y;
    m_physics->updatePhysics(5.0f);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 2 * afterOne);
    EXPECT_FLOAT_EQ(afterOne, -9.8f / 60.0f);
    ASSERT_EQ(particleSteps.size(), 2u);
    EXPECT_FLOAT_EQ(particleSteps[0].first, 1.0f / 60.0f);
    EXPECT_EQ(particleSteps[0].second, 1);
    // Saved because the count is asked for after the deletion. deleteMyWorld has to drop the steps
    // registered for this world; the callback above holds a reference to a local vector that ends
    // with the test.
    b2World* world = m_physics->getMyWorld();
    m_physics->deleteMyWorld();
    EXPECT_EQ(engine::particleStepCount(world), 0u);
    m_physics->updatePhysics(1.0f);  // no world: nothing
    m_physics->updateBodies();
}

TEST_F(MyPhysicsTest, ASpriteWithoutBodyIsSkippedWithALogLine) {
    engine::Node* sprite = node(Point(0, 0), Size(10, 10), 22);
    LogCapture log;
    // The plain lookup returns null in silence; the OrLog one returns the same and writes a line
    // naming the tag.
    EXPECT_EQ(m_physics->getBodyFromSprite(sprite), nullptr);
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(m_physics->getBodyFromSpriteOrLog(sprite), nullptr);
    EXPECT_EQ(log.count("Sprite with tag 22 has no body: skipped"), 1);
}

TEST_F(MyPhysicsTest, TeardownForgetsRopesAndTheShapeCacheAndANewManagerStartsFresh) {
    ASSERT_TRUE(m_physics->createRope(Point(0, 400), Point(320, 400), m_layer));
    EXPECT_FALSE(MyPhysics::RopeBody.empty());
    EXPECT_TRUE(engine::PhysicsShapeCache::getInstance().hasShape("ball"));
    // RopeBody and jointList are static and the shape cache is a singleton, so none of them ends
    // with the instance. destroyInstance has to empty them, or the next manager would start with
    // entries from the old world.
    MyPhysics::destroyInstance();
    EXPECT_EQ(MyPhysics::myPhysics, nullptr);
    EXPECT_TRUE(MyPhysics::RopeBody.empty());
    EXPECT_TRUE(MyPhysics::jointList.empty());
    EXPECT_FALSE(engine::PhysicsShapeCache::getInstance().hasShape("ball"));
    m_physics = MyPhysics::getInstance();
    EXPECT_EQ(m_physics->getMyWorld()->GetBodyCount(), 0);
    EXPECT_EQ(m_physics->getMyWorld()->GetGravity(), b2Vec2(0.0f, -9.8f));
}

}  // namespace
