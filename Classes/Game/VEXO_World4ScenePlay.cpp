// VEXO_World4Scene: the tilt, the frame, the outcome, the replay button and the clean-up.
#include "Game/Checks/CreatureReach.h"
#include "Game/Checks/DeadlyContact.h"
#include "Game/Checks/LevelResult.h"
#include "Game/Checks/StarPickup.h"
#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/Saw.h"
#include "Game/VEXO_World4Scene.h"
#include "Game/World3Loader.h"
#include "SceneRouting.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"

namespace {

const char* const kResultTimer = "onFinishParticleEffect";

// Null once MyPhysics has been destroyed, so callers test the result before using it.
b2World* physicsWorld() {
    return MyPhysics::myPhysics ? MyPhysics::myPhysics->getMyWorld() : nullptr;
}

// Works from the bounding box, so the sprite's anchor point does not matter: a box at (100, 200)
// of 40 by 20 has its centre at (120, 210).
engine::Point centreOf(const engine::Sprite* sprite) {
    const engine::Rect box = sprite->boundingBox();
    return engine::Point(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f);
}

}  // namespace

// The touches only record their last position; the eye is steered by the tilt alone.
bool VEXO_World4Scene::touchBegan(engine::Touch* touch) {
    m_touch = touch->getLocation();
    return true;
}

void VEXO_World4Scene::touchMoved(engine::Touch* touch) {
    m_touch = touch->getLocation();
}

void VEXO_World4Scene::touchEnded(engine::Touch* touch) {
    m_touch = touch->getLocation();
}

void VEXO_World4Scene::didAccelerate(const engine::Acceleration& acceleration) {
    m_dTiltX = acceleration.x;
    if (m_pEyeBody)
        m_pEyeBody->SetAwake(true);
}

void VEXO_World4Scene::pushTheEye() {
    // An eye cut by a saw has no body: the tilt has nothing left to push.
    if (!m_pEyeBody || m_dTiltX == 0.0)
        return;
    // A reading of 0.5 g gives a sideways force of 2.5. Box2D forces act for one step, so the push
    // is applied anew in each frame.
    m_pEyeBody->ApplyForceToCenter(b2Vec2(static_cast<float>(m_dTiltX) * kTiltForce, 0.0f), true);
}

// The centre of the eye decides, so merely touching the edge of a zone has no effect. Zones add
// up: two green ones push with -5, a green and a red one cancel out. Update calls this after the
// physics, so the push takes effect in the next frame's step.
void VEXO_World4Scene::applyZones() {
    if (!m_pEyeSprite || !m_pEyeBody)
        return;
    const engine::Point eye = centreOf(m_pEyeSprite);
    for (engine::Sprite* sprite : m_sprites) {
        const int tag = sprite->getTag();
        if ((tag != World3Loader::kGravityGreen && tag != World3Loader::kGravityRed) ||
            !sprite->isVisible() || !sprite->boundingBox().containsPoint(eye))
            continue;
        m_pEyeBody->SetLinearDamping(kZoneDamping);
        const float push = tag == World3Loader::kGravityGreen ? -kZoneForce : kZoneForce;
        m_pEyeBody->ApplyForceToCenter(b2Vec2(0.0f, push), true);
    }
}

// Gravity is set to zero and the tilt applied before the step, so both count in this frame. The
// physics keeps running after the level is over; the checks for the creature and the saws stop by
// themselves through m_bLevelOver.
void VEXO_World4Scene::Update(float dt) {
    if (b2World* world = physicsWorld())
        world->SetGravity(b2Vec2(0.0f, 0.0f));
    if (m_pEyeBody)
        m_pEyeBody->SetFixedRotation(true);
    pushTheEye();
    if (MyPhysics* physics = MyPhysics::myPhysics) {
        physics->updatePhysics(dt);
        physics->updateBodies();
    }
    if (m_pEyeSprite && m_pEyeSprite->isVisible()) {
        // A star only hides: the tilt world keeps no score.
        takeStars(m_sprites, World3Loader::kStar, m_pEyeSprite,
                  [] { engine::log("Level %d: star taken", LevelLoader::m_nCurrLevel); });
    }
    applyZones();
    // The creature comes before the saws: an eye that touches both in one frame wins, because
    // m_bLevelOver then stops the second check.
    checkCollisionWithTarget();
    checkCollisionWithSaw();
}

void VEXO_World4Scene::checkCollisionWithTarget() {
    if (!m_pEyeSprite || m_bLevelOver || !reachedCreature(m_sprites, World3Loader::kCharacter, m_pEyeSprite))
        return;
    // Set at once, so the win is counted a single time during the five seconds before the result
    // screen.
    m_bLevelOver = true;
    // A node can have only one parent, so the effect is added only if it has none yet.
    if (m_pWinEffect && !m_pWinEffect->getParent())
        addChild(m_pWinEffect, 1);
    scheduleOnce([this](float dt) { onFinishParticleEffect(dt); }, kResultTimer, kResultDelaySeconds);
    m_pEyeSprite->setVisible(false);
    // No stars, no time: the result screen shows this level's own empty figures, never the last
    // level's.
    storeLevelResult(nullptr, 0);
    engine::log("Level %d won", LevelLoader::m_nCurrLevel);
}

// A loss starts no timer: the level stays on screen until the replay button is pressed. The sprite
// is only hidden and stays valid, while the body is destroyed.
void VEXO_World4Scene::checkCollisionWithSaw() {
    if (!m_pEyeSprite || m_bLevelOver)
        return;
    DeadlyContact saws;
    saws.isDeadly = [](int tag) { return tag == World3Loader::kSaw || tag == World3Loader::kIcefall; };
    saws.killsTheEye = [this](engine::Sprite* item) {
        if (m_pEyeBody && physicsWorld())
            physicsWorld()->DestroyBody(m_pEyeBody);
        // pushTheEye, applyZones and CleanUp all test this pointer and must not reach the
        // destroyed body.
        m_pEyeBody = nullptr;
        m_pEyeSprite->setVisible(false);
        m_bLevelOver = true;
        engine::AudioEngine::getInstance()->playEffect(
            "Common/Sound/sfx/sfx_saw_character_killing_sound.wav");
        engine::log("Eye lost: %s", item->getTag() == World3Loader::kIcefall ? "ice fall" : "saw");
        engine::log("Level %d lost", LevelLoader::m_nCurrLevel);
    };
    checkDeadlyContact(m_sprites, m_pEyeSprite, saws);
}

void VEXO_World4Scene::onClick(MyButton* button) {
    if (button->getTag() != kReplayButton)
        return;
    // Must come before scene(), which sets up the new level in the shared MyPhysics instance.
    // Cleaning up afterwards would destroy the new level's physics.
    CleanUp();
    engine::Director::getInstance()->replaceScene(VEXO_World4Scene::scene());
}

void VEXO_World4Scene::onFinishParticleEffect(float) {
    CleanUp();
    engine::Director::getInstance()->replaceScene(SceneRouting::resultScene());
}

// Input and timers stop first, so that nothing calls into the scene while it is taken apart. The
// win effect loses its parent here but lives on until the destructor releases it.
void VEXO_World4Scene::CleanUp() {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    setAccelerometerEnabled(false);
    unschedule("Update");
    // This also cancels a result timer that is still waiting, for instance when replay is pressed
    // just after a win.
    unscheduleAllSelectors();
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    Saw::destroyInstance();
    m_sprites.clear();
    delete m_pLoader;
    m_pLoader = nullptr;
    // The body has to go before destroyInstance, after which physicsWorld() has no world to offer.
    // For an eye cut by a saw this is skipped.
    if (m_pEyeBody && physicsWorld())
        physicsWorld()->DestroyBody(m_pEyeBody);
    m_pEyeBody = nullptr;
    m_pEyeSprite = nullptr;
    m_pReplayButton = nullptr;
    MyPhysics::destroyInstance();
    m_nRecordCount = 0;
}
