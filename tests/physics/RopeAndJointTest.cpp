// Ropes, tentacles and the single joints, on a real world.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/BeadsAnimNode.h"
#include "Game/MyPhysics.h"
#include "Game/RopeAnimNode.h"
#include "engine/platform/FileUtils.h"
#include "physics/PhysicsTestBase.h"
#include "support/LogCapture.h"

namespace {

using engine::Point;
using engine::Size;

using RopeTest = PhysicsTestBase;
using testkit::LogCapture;

// The swipe is 320 px, or 10 m. The 32 px picture is 1 m wide and segments stand half a width
// apart, so 10 / 0.5 gives 20 bodies, with 19 joints between neighbours. Both end bodies are
// static, which is what the rope hangs from.
TEST_F(RopeTest, TenMetreSwipeWithA32PixelPictureGivesTwentySegmentsWithStaticEnds) {
    ASSERT_TRUE(m_physics->createRope(Point(32, 400), Point(352, 400), m_layer));
    const auto& bodies = MyPhysics::RopeBody;
    ASSERT_EQ(bodies.size(), 20u);
    EXPECT_EQ(MyPhysics::jointList.size(), 19u);
    EXPECT_EQ(m_layer->getChildrenCount(), 20u);
    EXPECT_EQ(m_physics->getLayer(), m_layer);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bodies[i]->GetType(), (i == 0 || i == 19) ? b2_staticBody : b2_dynamicBody);
        // The swipe starts at 32 px, or 1 m. Body 19 stands at 1 + 9.5 = 10.5 m, half a metre
        // short of the end point at 11 m.
        EXPECT_NEAR(bodies[i]->GetPosition().x, 1.0f + 0.5f * static_cast<float>(i), 1e-5f);
        EXPECT_FLOAT_EQ(bodies[i]->GetPosition().y, 12.5f);
        b2Fixture* f = bodies[i]->GetFixtureList();
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.3f);  // 32 * 0.5 / 32 * 0.6
        EXPECT_FLOAT_EQ(f->GetDensity(), 1.0f);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.0f);
        // The picture stands at the body's position times 32: body 19 at 10.5 m is drawn at 336
        // px.
        engine::Node* picture = MyPhysics::getSpriteFromBody(bodies[i]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getParent(), m_layer);
        EXPECT_TRUE(
            picture->getPosition().fuzzyEquals(Point(32 + 16.0f * static_cast<float>(i), 400), 1e-3f));
    }
    auto* joint = static_cast<b2DistanceJoint*>(MyPhysics::jointList[0]);
    EXPECT_EQ(joint->GetType(), e_distanceJoint);
    EXPECT_NEAR(joint->GetLength(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(joint->GetStiffness(), 0.0f);  // rigid
    // Circles of radius 0.3 m set 0.5 m apart overlap by 0.1 m, so joined bodies must not collide,
    // or the contacts would work against the joints.
    EXPECT_FALSE(joint->GetCollideConnected());
    // The rigid chain holds its length under gravity.
    for (int i = 0; i < 60; ++i)
        m_physics->updatePhysics(0);
    // Bodies 9 and 10 are the middle pair, furthest from the static ends. The solver is iterative,
    // so a stretch of 0.02 m is allowed.
    EXPECT_NEAR((bodies[10]->GetPosition() - bodies[9]->GetPosition()).Length(), 0.5f, 0.02f);
}

// 31 px is 0.97 m, so createRope returns false and leaves the old rope standing, bodies and
// pictures alike. At 32 px the rope is accepted and 1 / 0.5 gives two bodies.
TEST_F(RopeTest, ASwipeShorterThanAMetreKeepsTheOldRope) {
    ASSERT_TRUE(m_physics->createRope(Point(0, 100), Point(160, 100), m_layer));
    // A copy, because a successful createRope changes RopeBody itself.
    std::vector<b2Body*> old = MyPhysics::RopeBody;
    EXPECT_FALSE(m_physics->createRope(Point(0, 300), Point(31, 300), m_layer));
    EXPECT_EQ(MyPhysics::RopeBody, old);
    EXPECT_EQ(m_layer->getChildrenCount(), old.size());

    ASSERT_TRUE(m_physics->createRope(Point(0, 300), Point(0, 332), m_layer));  // exactly 1 m: replaces it
    EXPECT_EQ(MyPhysics::RopeBody.size(), 2u);
    EXPECT_EQ(m_layer->getChildrenCount(), 2u);
    // Only the new bodies are in the world, so the replaced rope lost its bodies as well as its
    // nodes.
    EXPECT_EQ(bodyCount(), 2);
    EXPECT_FLOAT_EQ(MyPhysics::RopeBody[1]->GetPosition().y,
                    300.0f / 32 + 0.5f);  // one step short of the end
}

TEST_F(RopeTest, ASwipeFarLongerThanTheScreenMakesNoRopeAndKeepsTheOldOne) {
    // 1000 segments of the 32-pixel picture is the longest: 16 000 pixels.
    ASSERT_TRUE(m_physics->createRope(Point(0, 0), Point(16000, 0), m_layer));
    EXPECT_EQ(MyPhysics::RopeBody.size(), 1000u);
    ASSERT_TRUE(m_physics->createRope(Point(0, 100), Point(160, 100), m_layer));
    const std::vector<b2Body*> kept = MyPhysics::RopeBody;
    // The old rope must survive each refusal. 16100 px would need 16100 / 16, about 1006 segments,
    // just over the limit. Squaring the last end point's coordinates overflows a float to
    // infinity, and that length has to be refused in the same way.
    for (const Point end : {Point(16100, 0), Point(900000, 0), Point(3e38f, 3e38f)}) {
        LogCapture log;
        EXPECT_FALSE(m_physics->createRope(Point(0, 0), end, m_layer)) << end.x;
        EXPECT_EQ(MyPhysics::RopeBody, kept);
        EXPECT_EQ(log.count("is longer than 1000 segments: no rope"), 1) << end.x;
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(RopeTest, ErasingTheRopeLeavesNoNodeAndNoBody) {
    ASSERT_TRUE(m_physics->createRope(Point(0, 100), Point(200, 300), m_layer));
    m_physics->erasePrevRope();
    // Both static lists have to be emptied along with the world, since their pointers are dead
    // once the bodies and joints are destroyed.
    EXPECT_TRUE(MyPhysics::RopeBody.empty());
    EXPECT_TRUE(MyPhysics::jointList.empty());
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);
    EXPECT_EQ(bodyCount(), 0);
    EXPECT_EQ(m_physics->getMyWorld()->GetJointCount(), 0);
    m_physics->erasePrevRope();  // no rope: nothing
}

TEST_F(RopeTest, RopeSegmentsUseTheActorFactoryWhenSet) {
    int made = 0;
    MyPhysics::ropeSegmentFactory = [&] {
        ++made;
        return engine::Node::create();
    };
    ASSERT_TRUE(m_physics->createRope(Point(0, 100), Point(64, 100), m_layer));
    // 64 px is 2 m, and 2 / 0.5 gives four segments, with one factory call for each.
    EXPECT_EQ(made, 4);
    m_physics->updatePhysics(0);
    m_physics->updateBodies();  // the synchronisation moves the actor nodes
    // Body 0 is static, so after the step and the synchronisation its node must stand at the start
    // of the swipe, whatever gravity did to the middle of the rope.
    EXPECT_EQ(MyPhysics::getSpriteFromBody(MyPhysics::RopeBody[0])->getPosition(), Point(0, 100));
}

// Segment spacing comes from the picture's width, so with no picture, or a width of 0, there is no
// step to divide the swipe by. createRope then gives up with the old rope still in place.
TEST_F(RopeTest, AMissingOrZeroWidthPictureBuildsNoRope) {
    ASSERT_TRUE(m_physics->createRope(Point(0, 100), Point(160, 100), m_layer));
    size_t before = MyPhysics::RopeBody.size();
    struct Case {
        const char* name;
        bool remove;
        float width;
    };
    for (const Case& c : {Case{"missing", true, 0}, Case{"zero width", false, 0}}) {
        SCOPED_TRACE(c.name);
        // Removed in both cases; the zero-width case then adds a new frame under the same name.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("rope_creature.png");
        if (!c.remove)
            addFrame("rope_creature.png", c.width);
        LogCapture log;
        EXPECT_FALSE(m_physics->createRope(Point(0, 300), Point(320, 300), m_layer));
        EXPECT_EQ(log.count("no rope"), 1);
        EXPECT_EQ(MyPhysics::RopeBody.size(), before);
    }
}

using TentacleTest = PhysicsTestBase;

TEST_F(TentacleTest, WithoutARootTheFirstSegmentStaysStatic) {
    m_physics->createRope(Point(0, 0), Point(64, 0), m_layer);  // sets the layer tentacles use
    // The layer stays set after the rope is gone, and the world is empty again, so the joint count
    // below covers the tentacle alone.
    m_physics->erasePrevRope();
    engine::Node* head = node(Point(200, 400), Size(80, 60));
    // The caller owns the returned Tentacle. The unique_ptr frees it at the end of the test,
    // before TearDown destroys MyPhysics.
    std::unique_ptr<Tentacle> tentacle(m_physics->createTentacle(head, 3, nullptr, Point(200, 400), 150));
    ASSERT_NE(tentacle, nullptr);
    // 150 px = 4.69 m, truncated 4, one segment per 0.5 m.
    const auto& bodies = tentacle->m_vBodies;
    ASSERT_EQ(bodies.size(), 8u);
    EXPECT_EQ(bodies[0]->GetType(), b2_staticBody);
    for (size_t i = 1; i < bodies.size(); ++i)
        EXPECT_EQ(bodies[i]->GetType(), b2_dynamicBody);
    // Eight segments in a chain need seven joints; with no root body there is no weld to add to
    // them.
    EXPECT_EQ(m_physics->getMyWorld()->GetJointCount(), 7);
    // "Down": start (p.x - 20, p.y - 60/2 + 25), growing to the right.
    EXPECT_EQ(bodies[0]->GetPosition(), b2Vec2(180.0f / 32, 395.0f / 32));
    // The segments share the full 150 px, not the truncated 4 m, so they stand 150 / 8 = 18.75 px
    // apart. The last one is at 180 + 131.25 = 311.25 px.
    EXPECT_NEAR(bodies[7]->GetPosition().x, (180.0f + 150.0f * 7 / 8) / 32, 1e-4f);

    engine::Node* root = MyPhysics::getSpriteFromBody(bodies[0]);
    EXPECT_EQ(root->getZOrder(), 5);
    // Opacity 0 hides the segment's own picture. The beads actor is hung on this node as a child,
    // as the last test here shows.
    EXPECT_EQ(root->getOpacity(), 0);
    EXPECT_FLOAT_EQ(bodies[0]->GetFixtureList()->GetShape()->m_radius, 0.3f);
    engine::Node* tip = MyPhysics::getSpriteFromBody(bodies[7]);
    EXPECT_EQ(tip->getZOrder(), 4);
    EXPECT_FLOAT_EQ(tip->getScale(), 1.3f);
    b2Fixture* tipFixture = bodies[7]->GetFixtureList();
    // The tip takes its radius from the 20 px bubble picture, which gives 0.1875 m. The node's
    // scale of 1.3 does not enter into it.
    EXPECT_FLOAT_EQ(tipFixture->GetShape()->m_radius, 20 * 0.5f / 32 * 0.6f);
    // A mask of 0 matches no category, so by its filter bits the tip collides with nothing, while
    // segment 3 keeps a full mask.
    EXPECT_EQ(tipFixture->GetFilterData().maskBits, 0);
    EXPECT_EQ(bodies[3]->GetFixtureList()->GetFilterData().maskBits, 0xFFFF);
}

// With a root body the first segment hangs on a weld, and it has to be dynamic to follow that body
// when it moves.
TEST_F(TentacleTest, ARootIsWeldedAndMakesTheFirstSegmentDynamic) {
    m_physics->createRope(Point(0, 0), Point(64, 0), m_layer);
    m_physics->erasePrevRope();
    int beads = 0;
    MyPhysics::tentacleBeadsFactory = [&] {
        ++beads;
        return engine::Node::create();
    };
    engine::Node* head = node(Point(200, 400), Size(80, 60));
    b2Body* headBody = m_physics->addPhysicsBody(head, PhysicsShapes::SHAPE_BOX, b2_dynamicBody, false, true);
    std::unique_ptr<Tentacle> tentacle(m_physics->createTentacle(head, 1, headBody, Point(200, 400), 150));
    ASSERT_NE(tentacle, nullptr);
    EXPECT_EQ(tentacle->m_vBodies[0]->GetType(), b2_dynamicBody);
    EXPECT_EQ(beads, 7);  // every segment but the tip
    int welds = 0;
    // The world's list also holds the joints of the chain, so the weld is picked out by its type.
    for (b2Joint* j = m_physics->getMyWorld()->GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() == e_weldJoint) {
            ++welds;
            EXPECT_EQ(j->GetBodyA(), headBody);
            EXPECT_EQ(j->GetBodyB(), tentacle->m_vBodies[0]);
        }
    }
    EXPECT_EQ(welds, 1);
    // Left: start (p.x - trunc(80 * 0.5) + 23, p.y - 20), growing to the left.
    EXPECT_EQ(tentacle->m_vBodies[0]->GetPosition(), b2Vec2(183.0f / 32, 380.0f / 32));
    EXPECT_LT(tentacle->m_vBodies[7]->GetPosition().x, tentacle->m_vBodies[0]->GetPosition().x);
}

// The odd size shows that halves are truncated: 81 * 0.5 becomes 40 and 61 / 2 becomes 30. The
// start is measured from the point passed in, (100, 200), and not from the head's own position at
// the origin. Sides 0 and 3 share one start point.
TEST_F(TentacleTest, StartPointsBySide) {
    m_physics->createRope(Point(0, 0), Point(64, 0), m_layer);
    m_physics->erasePrevRope();
    engine::Node* head = node(Point(0, 0), Size(81, 61));
    struct Case {
        int side;
        b2Vec2 start;
    };
    for (const Case& c : {Case{1, b2Vec2(100 - 40 + 23, 180)}, Case{2, b2Vec2(100 + 20, 180)},
                          Case{0, b2Vec2(80, 200 - 30 + 25)}, Case{3, b2Vec2(80, 200 - 30 + 25)}}) {
        SCOPED_TRACE(c.side);
        std::unique_ptr<Tentacle> t(m_physics->createTentacle(head, c.side, nullptr, Point(100, 200), 150));
        ASSERT_NE(t, nullptr);
        // The starts in the table are in pixels and are turned into metres only here.
        EXPECT_EQ(t->m_vBodies[0]->GetPosition(), b2Vec2(c.start.x / 32, c.start.y / 32));
    }
}

TEST_F(TentacleTest, GrowsOnTheLayerSetForItWithoutARopeDrawnFirst) {
    engine::Node* head = node(Point(200, 400), Size(80, 60));
    // The other tentacle tests get their layer as a side effect of createRope; this call alone is
    // enough.
    m_physics->setLayer(m_layer);
    EXPECT_TRUE(MyPhysics::RopeBody.empty());
    std::unique_ptr<Tentacle> tentacle(m_physics->createTentacle(head, 0, nullptr, Point(200, 400), 150));
    ASSERT_NE(tentacle, nullptr);
    for (b2Body* body : tentacle->m_vBodies) {
        EXPECT_EQ(MyPhysics::getSpriteFromBody(body)->getParent(), m_layer);
        // Water drag: a tentacle comes to rest.
        EXPECT_FLOAT_EQ(body->GetLinearDamping(), 2.0f);
        EXPECT_FLOAT_EQ(body->GetAngularDamping(), 2.0f);
    }
}

TEST_F(TentacleTest, MissingPicturesOrNoLayerBuildNoTentacle) {
    engine::Node* head = node(Point(0, 0), Size(80, 60));
    LogCapture log;
    // This call fails for want of a layer and the later one for want of the bubble picture. Each
    // logs a line, returns null and leaves no body behind.
    EXPECT_EQ(m_physics->createTentacle(head, 1, nullptr, Point(100, 200), 150), nullptr);  // no layer yet
    m_physics->createRope(Point(0, 0), Point(64, 0), m_layer);
    m_physics->erasePrevRope();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("tentacle_bubble.png");
    EXPECT_EQ(m_physics->createTentacle(head, 1, nullptr, Point(100, 200), 150), nullptr);
    EXPECT_EQ(log.count("no tentacle"), 2);
    EXPECT_EQ(bodyCount(), 0);
}

using JointTest = PhysicsTestBase;

// With null on either side no joint is made and null comes back, so callers have to check the
// result before using it.
TEST_F(JointTest, WeldJointNeedsBothBodies) {
    b2Body* a = m_physics->createGroundBody();
    EXPECT_EQ(m_physics->createWeldJoint(a, nullptr), nullptr);
    EXPECT_EQ(m_physics->createWeldJoint(nullptr, a), nullptr);
    EXPECT_EQ(m_physics->getMyWorld()->GetJointCount(), 0);
    b2Body* b = m_physics->addPhysicsBody(node(Point(64, 64), Size(32, 32)), PhysicsShapes::SHAPE_BOX,
                                          b2_dynamicBody, false, true);
    auto* weld = static_cast<b2WeldJoint*>(m_physics->createWeldJoint(a, b));
    ASSERT_NE(weld, nullptr);
    // The anchor is the centre of the first body passed, so the order of the two arguments
    // matters.
    EXPECT_EQ(weld->GetAnchorA(), a->GetWorldCenter());
    // Zero stiffness makes a Box2D weld rigid; a positive value would let it twist like a spring.
    EXPECT_FLOAT_EQ(weld->GetStiffness(), 0.0f);
    EXPECT_FLOAT_EQ(weld->GetDamping(), 0.0f);
    m_physics->deleteWeldJoint(weld);
    EXPECT_EQ(m_physics->getMyWorld()->GetJointCount(), 0);
}

TEST_F(JointTest, PrismaticJointRunsFromAnAnchorBodyWithinItsLimit) {
    b2Body* body = m_physics->addPhysicsBody(node(Point(64, 64), Size(32, 32)), PhysicsShapes::SHAPE_BOX,
                                             b2_dynamicBody, false, true);
    int before = bodyCount();
    auto* joint = static_cast<b2PrismaticJoint*>(m_physics->createPrismaticJoint(body, b2Vec2(0, 1), 3.0f));
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(bodyCount(), before + 1);
    // The anchor body stands far from the moving one, yet this does not use up the travel: the
    // limit is counted from where the body was when the joint was made.
    EXPECT_EQ(joint->GetBodyA()->GetPosition(), b2Vec2(240.0f, 1024.0f));
    EXPECT_TRUE(joint->IsLimitEnabled());
    EXPECT_FLOAT_EQ(joint->GetLowerLimit(), 0.0f);
    EXPECT_FLOAT_EQ(joint->GetUpperLimit(), 3.0f);
    EXPECT_FALSE(joint->IsMotorEnabled());
    EXPECT_EQ(joint->GetAnchorB(), b2Vec2(2.0f, 2.0f));
    // The body starts at 64 / 32 = 2 m, and the push is along the joint's axis. The limit has to
    // stop it at 2 + 3 = 5 m, with 0.05 m of slack for the solver, and x must not drift.
    body->SetLinearVelocity(b2Vec2(0, 50));
    for (int i = 0; i < 120; ++i)
        m_physics->updatePhysics(0);
    EXPECT_LE(body->GetPosition().y, 2.0f + 3.0f + 0.05f);
    EXPECT_NEAR(body->GetPosition().x, 2.0f, 0.01f);
    // A zero vector has no direction to slide along, so no joint is made.
    EXPECT_EQ(m_physics->createPrismaticJoint(body, b2Vec2(0, 0), 3.0f), nullptr);
}

TEST_F(JointTest, RotatingPlatformTurnsAboutItsPivotWithinTwentyDegrees) {
    engine::Node* sprite = node(Point(160, 320), Size(128, 16));
    b2Body* platform =
        m_physics->addPhysicsBody(sprite, PhysicsShapes::SHAPE_BOX, b2_dynamicBody, false, true);
    auto* joint = static_cast<b2RevoluteJoint*>(
        m_physics->createRotatingPlatformJoint(platform, b2Vec2(5.0f, 10.0f), sprite));
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(m_physics->getRotatingJoint(), joint);
    // Code that holds only the sprite can reach the joint this way, which means the sprite's user
    // data is taken and must not be used for something else.
    EXPECT_EQ(sprite->getUserData(), joint);
    b2Body* pivot = joint->GetBodyA();
    EXPECT_EQ(pivot->GetType(), b2_staticBody);
    EXPECT_FLOAT_EQ(pivot->GetFixtureList()->GetShape()->m_radius, 0.2f);
    // The pivot is body A and does not turn, so the joint's angle is the platform's own and the
    // limits bound it directly.
    EXPECT_EQ(joint->GetBodyB(), platform);
    EXPECT_TRUE(joint->IsLimitEnabled());
    // Twenty degrees is 20 * pi / 180 = 0.349 radians, allowed to either side.
    EXPECT_FLOAT_EQ(joint->GetLowerLimit(), -0.34906584f);
    EXPECT_FLOAT_EQ(joint->GetUpperLimit(), 0.34906584f);
    EXPECT_TRUE(joint->IsMotorEnabled());
    // A motor with target speed 0 works as a brake: it resists turning with a torque of up to 80.
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(joint->GetMaxMotorTorque(), 80.0f);
    EXPECT_FALSE(joint->GetCollideConnected());
    // The impulse tries to spin the platform past its limit; 0.02 radians are left for solver
    // error.
    platform->ApplyAngularImpulse(1000.0f, true);
    for (int i = 0; i < 120; ++i)
        m_physics->updatePhysics(0);
    EXPECT_LE(std::fabs(platform->GetAngle()), 0.34906584f + 0.02f);
}

}  // namespace

namespace {

using ActorTest = PhysicsTestBase;

TEST_F(ActorTest, TheGameBuildsRopeAndBeadsActors) {
    // Set before the rope is built, so that the actors made for it can find the shipped files.
    engine::FileUtils::getInstance().setResourceRoot(getenv("QUIBS_ASSETS"));
    ASSERT_TRUE(m_physics->createRope(engine::Point(0, 100), engine::Point(64, 100), m_layer));
    engine::Node* first = MyPhysics::getSpriteFromBody(MyPhysics::RopeBody[0]);
    ASSERT_NE(first, nullptr);
    auto* rope = dynamic_cast<RopeAnimNode*>(first);
    ASSERT_NE(rope, nullptr);
    EXPECT_NE(rope->m_pAnim, nullptr);
    m_physics->erasePrevRope();
    engine::Node* head = node(engine::Point(0, 0), engine::Size(80, 60));
    std::unique_ptr<Tentacle> tentacle(
        m_physics->createTentacle(head, 2, nullptr, engine::Point(100, 200), 150));
    ASSERT_NE(tentacle, nullptr);
    engine::Node* root = MyPhysics::getSpriteFromBody(tentacle->m_vBodies[0]);
    // A rope actor is the body's node itself, but the beads actor is the only child of the
    // segment's node, so it is looked for one level down.
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* beads = dynamic_cast<BeadsAnimNode*>(root->getChildren()[0]);
    ASSERT_NE(beads, nullptr);
    EXPECT_NE(beads->m_pAnim, nullptr);
}

}  // namespace
