// Spring pads on a real Box2D world: the spring area fixed at creation, the push while the eye
// overlaps it, and the pads that push nothing (no eye yet, an eye without its body).
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdlib>
#include <string>

#include "Game/JumpPadManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The eye exists twice here: a sprite that gives its place and a body that gives its speed, tied
// together by the sprite's user data. The tests set the two separately and then look at the body's
// velocity after update().
class JumpPads : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        m_previousRoot = files.getResourceRoot();
        // The pictures are real game assets, found through the QUIBS_ASSETS environment variable.
        // The old root is kept and put back in TearDown, because FileUtils is shared by the whole
        // process.
        files.setResourceRoot(std::string(std::getenv("QUIBS_ASSETS")) + "/");
        pad = held(engine::Sprite::create("Common/JumpPad.png"));
        // With the anchor at the lower-left corner, the position is that corner, which keeps the
        // expected rectangles easy to work out.
        pad->setAnchorPoint(engine::Point(0.0f, 0.0f));
        pad->setPosition(engine::Point(100.0f, 200.0f));
        eye = held(engine::Sprite::create("Common/Eye.png"));
        eye->setAnchorPoint(engine::Point(0.0f, 0.0f));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        eyeBody = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.6875f;
        // The fixture gives the body its mass: density 1 times the area, pi * 0.6875², about 1.48.
        // The push test divides by this mass.
        eyeBody->CreateFixture(&circle, 1.0f);
        eye->setUserData(eyeBody);
    }
    void TearDown() override {
        // The manager goes before the pool is drained, so what it lets go of can be released in
        // the same drain.
        JumpPadManager::destroyInstance();
        engine::AutoreleasePool::getInstance().drain();
        engine::FileUtils::getInstance().setResourceRoot(m_previousRoot);
    }
    engine::Sprite* held(engine::Sprite* sprite) {
        // Keeps a reference for the length of the test, so a drain of the autorelease pool does
        // not free the sprite.
        m_held.emplace_back(sprite);
        return sprite;
    }
    // The eye's lower-left corner at `corner`, falling at 3 m/s.
    void eyeAt(engine::Point corner) {
        eye->setPosition(corner);
        eyeBody->SetLinearVelocity(b2Vec2(0.0f, -3.0f));
    }

    // No gravity, so a change of velocity in these tests comes from the pad. Declared before
    // m_held, it is destroyed after the sprites whose user data points at one of its bodies.
    b2World world{b2Vec2(0.0f, 0.0f)};
    engine::Sprite* pad = nullptr;
    engine::Sprite* eye = nullptr;
    b2Body* eyeBody = nullptr;

  private:
    std::vector<engine::RefPtr<engine::Sprite>> m_held;
    std::string m_previousRoot;
};

TEST_F(JumpPads, TheSpringAreaIsTheColliderPictureAboveThePadInWorldCoordinates) {
    JumpPadNode* node = JumpPadManager::getInstance()->addJumpPad(pad, eye);
    // The pad stands at (100, 200), so the area starts 23 to the right and 65 above its corner,
    // and covers x 123 to 163 and y 265 to 281.
    EXPECT_EQ(node->springRect(), engine::Rect(123.0f, 265.0f, 40.0f, 16.0f));
    EXPECT_EQ(pad->getChildrenCount(), 1u);
    EXPECT_EQ(JumpPadManager::jumpPadNodeList.size(), 1u);
}

TEST_F(JumpPads, AnEyeOverTheSpringIsStoppedAndPushedUpOneStep) {
    JumpPadManager::getInstance()->addJumpPad(pad, eye);
    eyeAt(engine::Point(120.0f, 250.0f));
    JumpPadManager::getInstance()->update();
    // update() clears the fall at once, but its push is a force and takes effect at the next world
    // step. The speed after that step is therefore force / mass * time, with nothing left of the 3
    // m/s.
    EXPECT_EQ(eyeBody->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    world.Step(kDt, 8, 3);
    EXPECT_FLOAT_EQ(eyeBody->GetLinearVelocity().y, JumpPadNode::kPushForce / eyeBody->GetMass() * kDt);
    EXPECT_FLOAT_EQ(eyeBody->GetLinearVelocity().x, 0.0f);
}

TEST_F(JumpPads, AnEyeBesideTheSpringKeepsItsFall) {
    JumpPadManager::getInstance()->addJumpPad(pad, eye);
    // The area ends at x = 163, so an eye starting at x = 300 is well clear of it.
    eyeAt(engine::Point(300.0f, 250.0f));
    JumpPadManager::getInstance()->update();
    EXPECT_EQ(eyeBody->GetLinearVelocity(), b2Vec2(0.0f, -3.0f));
}

TEST_F(JumpPads, APadMovedAfterCreationKeepsItsSpringArea) {
    JumpPadManager::getInstance()->addJumpPad(pad, eye);
    // The eye stands over the area as it was at creation and is still stopped. A pad that moved
    // would need its area computed anew.
    pad->setPosition(engine::Point(300.0f, 500.0f));
    eyeAt(engine::Point(120.0f, 250.0f));
    JumpPadManager::getInstance()->update();
    EXPECT_EQ(eyeBody->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

// A pad listed before the eye in its level file is made without an eye.
TEST_F(JumpPads, APadMadeBeforeTheEyePushesNothing) {
    JumpPadManager::getInstance()->addJumpPad(pad, nullptr);
    eyeAt(engine::Point(120.0f, 250.0f));
    JumpPadManager::getInstance()->update();
    EXPECT_EQ(eyeBody->GetLinearVelocity(), b2Vec2(0.0f, -3.0f));
}

TEST_F(JumpPads, AnEyeWhoseBodyIsGoneIsNotPushedEvenOverTheSpring) {
    JumpPadManager::getInstance()->addJumpPad(pad, eye);
    eyeAt(engine::Point(120.0f, 250.0f));
    // Just the link is cut; the body itself stays in the world, so its unchanged velocity can
    // still be read below.
    eye->setUserData(nullptr);
    JumpPadManager::getInstance()->update();
    EXPECT_EQ(eyeBody->GetLinearVelocity(), b2Vec2(0.0f, -3.0f));
}

TEST_F(JumpPads, DestroyingTheManagerEmptiesTheListAndANewOneStartsEmpty) {
    JumpPadManager::getInstance()->addJumpPad(pad, eye);
    // The same sprites are added twice without being merged, so there are two entries for the
    // destruction to remove. The list is static and would outlive the manager if destroyInstance()
    // did not empty it.
    JumpPadManager::getInstance()->addJumpPad(pad, eye);
    JumpPadManager::destroyInstance();
    EXPECT_TRUE(JumpPadManager::jumpPadNodeList.empty());
    JumpPadManager::getInstance()->update();
    EXPECT_TRUE(JumpPadManager::jumpPadNodeList.empty());
}

}  // namespace
