// VEXO_World3Scene: the touches, the tilt, the frame and the launch cycle (the flick off the eye
// platform, the relaunch from moving platforms).
#include <algorithm>
#include <optional>

#include "Game/Checks/FallOut.h"
#include "Game/Checks/StarPickup.h"
#include "Game/FTUENode.h"
#include "Game/FlickAim.h"
#include "Game/Kinds/CradleKind.h"
#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/VEXO_World3Scene.h"
#include "Game/World3Loader.h"
#include "Services/AchievementIds.h"
#include "Services/VEXO_AchievementManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Speed.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"

namespace {

// Key of the meter's timer: scheduleMeterTick starts it and cleanupThePowerMeter stops it.
const char* const kMeterTick = "processAngleAndPower";
constexpr float kMeterInterval = 0.01f;
constexpr float kDegreesToRadians = 0.017453292f;
const char* const kPowerBarSound = "Common/Sound/sfx/Power Bar.wav";
const char* const kButtonSound = "Common/Sound/sfx/Button.wav";

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

bool enginePaused() {
    return engine::Director::getInstance()->isPaused();
}

}  // namespace

// Returns true in both cases, so the result does not say whether the eye was hit; BallTouched
// does. Once the eye has been flicked, a touch needs no target, because only its end matters.
bool VEXO_World3Scene::touchBegan(engine::Touch* touch) {
    touchStart = touch->getLocation();
    if (m_bBallReleased)
        return true;
    for (engine::Sprite* sprite : m_sprites) {
        if (sprite->getTag() != World3Loader::kBall || !sprite->isVisible())
            continue;
        // A generous area around the eye, reaching further to the lower left.
        engine::Rect area = sprite->boundingBox();
        // The origin moves 60 to the lower left and the size grows by 90, which leaves 30 on the
        // upper right. An unscaled eye of 40 by 40 at (100, 100) takes touches from (40, 40) to
        // (170, 170).
        area.origin = area.origin - engine::Point(60.0f, 60.0f);
        area.size =
            engine::Size(sprite->getContentSize().width + 90.0f, sprite->getContentSize().height + 90.0f);
        if (area.containsPoint(touchStart)) {
            BallTouched = true;
            if (pLineSprite)
                pLineSprite->setVisible(true);
        }
    }
    return true;
}

// Keeps the flick angle and the aiming arrow up to date until m_bAimDone is set. A drag that
// FlickAim rejects changes neither, so the last accepted angle stays in force.
void VEXO_World3Scene::touchMoved(engine::Touch* touch) {
    if (m_bAimDone || !BallSprite)
        return;
    m_lastTouch = touch->getLocation();
    // Half the size is added because the position is taken as the eye's lower left corner: at
    // (100, 200) with a size of 40 by 40 the centre is (120, 220).
    const engine::Point eyeCentre =
        BallSprite->getPosition() +
        engine::Point(BallSprite->getContentSize().width * 0.5f, BallSprite->getContentSize().height * 0.5f);
    const std::optional<float> angle = FlickAim::acceptedDragAngle(eyeCentre, m_lastTouch);
    if (!angle)
        return;
    m_fDragAngle = *angle;
    if (pLineSprite) {
        pLineSprite->setPosition(FlickAim::arrowPosition(eyeCentre, m_fDragAngle));
        pLineSprite->setRotation(FlickAim::arrowRotation(m_fDragAngle));
    }
    m_fFlickAngle = m_fDragAngle;
}

// One touch end can finish the aim, open the god mode panel or stop a running meter. The order
// matters: the panel pauses the director, and the last test then keeps the same tap from also
// fixing an angle or a power.
void VEXO_World3Scene::touchEnded(engine::Touch* touch) {
    if (FTUENode::isFTUEMode3_15) {
        FTUENode::getInstance()->stopCurrent3_1();
        FTUENode::isFTUEMode3_15 = false;
    }
    const engine::Point end = touch->getLocation();
    if (!m_bAimDone && BallTouched) {
        // A release that FlickAim does not accept leaves BallTouched and m_bAimDone as they are,
        // so the player can go on aiming.
        if (!FlickAim::releasesAim(touchStart, end))
            return;
        if (FTUENode::isFTUEMode3_1)
            FTUENode::getInstance()->playNext3_1();
        // The first flick skips kAngle, since the drag has already given the angle. The call to
        // switchingPowerMeter below finds no meter yet and returns, so the release that ends the
        // aim does not also choose the power.
        m_nLaunchState = FlickAim::kPower;
        if (!enginePaused())
            scheduleMeterTick();
        BallTouched = false;
        m_bAimDone = true;
    }
    if (m_pGodModeButtonArea && m_pGodModeButtonArea->boundingBox().containsPoint(end)) {
        audio()->playEffect(kButtonSound);
        onPauseGodMode();
        m_nPanelState = 1;
    }
    if (!enginePaused())
        switchingPowerMeter();
}

void VEXO_World3Scene::didAccelerate(const engine::Acceleration& acceleration) {
    // The sign is turned round here, and Update uses the value as the motor speed of the turning
    // platforms: a reading of 0.5 becomes -0.5. It stays in force until the next reading.
    accelval = -acceleration.x;
}

// Takes the value the current meter shows, then lets FlickAim::afterTouchEnd choose the next
// state. An early return leaves the state alone, so a touch that comes before the meter exists is
// simply ignored.
void VEXO_World3Scene::switchingPowerMeter() {
    const auto state = static_cast<FlickAim::LaunchState>(m_nLaunchState);
    switch (state) {
        case FlickAim::kAngle:
            // The arrow appears on the next meter tick; a touch before it has no angle to take.
            if (!m_pArrow)
                return;
            // The arrow swings between 0 and -180 degrees, so the launch angle lies between 0 and
            // 180. An arrow at -90 gives 90, straight up.
            m_fLaunchAngle = -m_pArrow->getRotation();
            audio()->playEffect(kPowerBarSound);
            break;
        case FlickAim::kPower:
            if (!m_pPowerMeter)
                return;
            m_pPowerMeter->stopAllActions();
            // The power is the filled share of the bar, from 0 to 100, read after the bar has been
            // stopped.
            m_fLaunchPower = m_pPowerMeter->getPercentage();
            audio()->playEffect(kPowerBarSound);
            if (FTUENode::isFTUEMode3_1)
                FTUENode::getInstance()->playNext3_1();
            break;
        default:
            break;
    }
    m_nLaunchState = FlickAim::afterTouchEnd(state, m_pPowerMeter != nullptr);
}

void VEXO_World3Scene::scheduleMeterTick() {
    schedule([this](float dt) { processAngleAndPower(dt); }, kMeterTick, kMeterInterval);
}

// Runs every hundredth of a second while a launch is under way and turns the state into action.
// Touches only change the state; the meters are built and the eye is fired here. The two start
// methods are called again on each tick and must therefore build their nodes only once.
void VEXO_World3Scene::processAngleAndPower(float) {
    switch (m_nLaunchState) {
        case FlickAim::kAngle:
            startAngleMeter();
            break;
        case FlickAim::kPower:
            startPowerMeter();
            break;
        case FlickAim::kFire:
            // The first shot uses the dragged angle, each later one the angle of a platform's
            // arrow. releaseTheFlickingBall sets the flag that separates them.
            if (m_bBallReleased)
                releaseTheBall();
            else
                releaseTheFlickingBall();
            break;
        default:
            break;
    }
}

// The arrow itself is the sign that the meter has been built. It becomes a child of the holder on
// the platform, so it moves along with it.
void VEXO_World3Scene::startAngleMeter() {
    if (m_pArrow || !m_pArrowHolder)
        return;
    // Takes away the speed the eye landed with, so that it does not carry over into the next
    // launch.
    if (ballPhyBody)
        ballPhyBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    m_pArrow = engine::Sprite::createWithSpriteFrameName("MovingPlatform_arrow.png");
    m_pArrow->setAnchorPoint(engine::Point(0.0f, 0.5f));
    engine::ActionInterval* swing = engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(1.0f, -180.0f), engine::RotateTo::create(1.0f, 0.0f)));
    // At 0.3 of normal speed each one-second turn takes about 3.3 seconds, a full swing there and
    // back about 6.7.
    m_pArrow->runAction(engine::Speed::create(swing, 0.3f));
    m_pArrow->setPosition(engine::Point(9.0f, 8.0f));
    m_pArrowHolder->addChild(m_pArrow, 100);
}

void VEXO_World3Scene::startPowerMeter() {
    // The arrow stays visible at the chosen angle while the power is being picked.
    if (m_pArrow)
        m_pArrow->stopAllActions();
    if (m_pPowerBar)
        return;
    m_pPowerBar = engine::Sprite::createWithSpriteFrameName("powerbar.png");
    m_pPowerMeter = engine::ProgressTimer::create(m_pPowerBar);
    m_pPowerMeter->setType(engine::ProgressTimerType::Bar);
    m_pPowerMeter->setMidpoint(engine::Point(0.0f, 0.0f));
    // With the midpoint at the bottom and change only in height, the bar fills upwards.
    m_pPowerMeter->setBarChangeRate(engine::Point(0.0f, 1.0f));
    m_pPowerMeter->setAnchorPoint(engine::Point(0.0f, 0.0f));
    addChild(m_pPowerMeter);
    m_pPowerMeter->setPosition(engine::Point(5.0f, 200.0f));
    // The bar takes two seconds to fill and two to empty. Stopped after 0.5 seconds it gives 25,
    // after 3 seconds 50 on the way down.
    m_pPowerMeter->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ProgressFromTo::create(2.0f, 0.0f, 100.0f),
                                 engine::ProgressFromTo::create(2.0f, 100.0f, 0.0f))));
}

void VEXO_World3Scene::releaseTheFlickingBall() {
    // From now on touchBegan no longer looks for the eye, and every later launch goes through
    // releaseTheBall.
    m_bBallReleased = true;
    if (pLineSprite)
        pLineSprite->setVisible(false);
    if (ballPhyBody)
        ballPhyBody->ApplyLinearImpulseToCenter(FlickAim::impulse(m_fFlickAngle, m_fLaunchPower), true);
    cleanupThePowerMeter();
    if (FTUENode::isFTUEMode3_1)
        FTUENode::getInstance()->playNext3_1();
}

void VEXO_World3Scene::releaseTheBall() {
    // A cut eye has no body: the launch only cleans up.
    if (ballPhyBody)
        ballPhyBody->ApplyLinearImpulseToCenter(
            FlickAim::impulse(m_fLaunchAngle * kDegreesToRadians, m_fLaunchPower), true);
    cleanupThePowerMeter();
    VEXO_AchievementManager::getInstance()->updateAcheivement(ACH_SET_IN_MOTION);
}

// Ends a launch and also serves CleanUp, so it must cope with meters that were never built.
void VEXO_World3Scene::cleanupThePowerMeter() {
    unschedule(kMeterTick);
    if (m_pArrow) {
        m_pArrow->removeFromParentAndCleanup(true);
        m_pArrow = nullptr;
    }
    if (m_pPowerMeter) {
        m_pPowerMeter->removeFromParentAndCleanup(true);
        m_pPowerMeter = nullptr;
    }
    // startPowerMeter builds a new bar only when this pointer is null.
    m_pPowerBar = nullptr;
    // The state goes back to kIdle two seconds later, not at once. Until it is idle, Update does
    // not arm a platform, so the eye has time to get away from the one it was fired from.
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                       engine::CallFunc::create([this] { resetPowerMeter(); })));
}

void VEXO_World3Scene::resetPowerMeter() {
    m_nLaunchState = FlickAim::kIdle;
}

// One frame: physics, fall, stars, platforms, creature, saws and then the restart if the eye was
// lost. The tests work on sprites, so they come after updateBodies. After a loss nothing here runs
// again, which also freezes the physics during the wait.
void VEXO_World3Scene::Update(float dt) {
    if (m_bGameOver)
        return;
    if (MyPhysics* physics = MyPhysics::myPhysics) {
        physics->updatePhysics(dt);
        physics->updateBodies();
    }
    if (BallSprite && hasFallenOut(BallSprite))
        loseTheEye("fell out");
    if (BallSprite) {
        takeStars(m_sprites, World3Loader::kStar, BallSprite, [this] {
            m_nStarsCollected += 1;
            engine::log("Level %d: star taken (%d)", LevelLoader::m_nCurrLevel, m_nStarsCollected);
            VEXO_AchievementManager::getInstance()->updateW3StarAchievement();
        });
    }

    // The smaller count keeps the index inside m_sprites even if objectsSz is larger.
    const int count = std::min(objectsSz, static_cast<int>(m_sprites.size()));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = m_sprites[static_cast<size_t>(i)];
        switch (sprite->getTag()) {
            case World3Loader::kMovingPlatform: {
                // A platform's children carry its own index in their tags. For sprite 7 the
                // collider has tag 7 and the arrow holder 7 plus kArrowHolderTagOffset, so the
                // order of m_sprites must not change after the level is built.
                auto* collider = static_cast<engine::Sprite*>(sprite->getChildByTag(i));
                if (!collider)
                    break;
                m_pCradleCollider = collider;
                // Only an idle launch can be armed. Once one platform has set kAngle, the
                // platforms after it in this loop stop here.
                if (m_nLaunchState != FlickAim::kIdle || !BallSprite)
                    break;
                m_ptCradle = sprite->convertToWorldSpace(collider->getPosition());
                // The collider's position is converted to world space and taken as the lower left
                // corner of the landing area, which is then compared with the eye's box.
                m_rcCradle = engine::Rect(m_ptCradle, collider->getContentSize());
                if (!m_rcCradle.intersectsRect(BallSprite->boundingBox()))
                    break;
                m_pArrowHolder =
                    static_cast<engine::Sprite*>(sprite->getChildByTag(i + kArrowHolderTagOffset));
                m_nLaunchState = FlickAim::kAngle;
                scheduleMeterTick();
                engine::log("Level %d: the eye is on launch pad %d", LevelLoader::m_nCurrLevel, i);
                break;
            }
            case World3Loader::kRotPlatform:
                // The user data of a turning platform must hold a b2Joint pointer to a revolute
                // joint, since the casts check nothing. Null is skipped.
                if (auto* joint = static_cast<b2Joint*>(sprite->getUserData()))
                    static_cast<b2RevoluteJoint*>(joint)->SetMotorSpeed(static_cast<float>(accelval));
                break;
            default:
                break;
        }
    }
    checkCollisionWithTarget();
    if (!m_bGodModeActive)
        checkCollisionWithSaw();
    // Tested last, so a fall and a saw contact in this frame both lead to a single restart.
    if (m_bGameOver)
        autoRestartGame();
}
