// VEXO_InGameScene: the frame loop, the touches, the launch from a cradle, pause and god mode.
#include <cmath>

#include "Game/FTUENode.h"
#include "Game/FeedbackBurst.h"
#include "Game/GodModeGlowAnimNode.h"
#include "Game/Kinds/CradleKind.h"
#include "Game/MyPhysics.h"
#include "Game/TeleportAnimNode.h"
#include "Game/VEXO_InGameScene.h"
#include "Game/WorldFrame/GodModeShop.h"
#include "Game/WorldFrame/LaunchMeters.h"
#include "Game/WorldFrame/LevelPause.h"
#include "Services/AchievementIds.h"
#include "Services/VEXO_AchievementManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"

namespace {

const char* const kMeterTick = "processAngleAndPower";
constexpr float kMeterInterval = 0.01f;
const char* const kPowerBarSound = "Common/Sound/sfx/Power Bar.wav";
const char* const kButtonSound = "Common/Sound/sfx/Button.wav";
// From the arrow holder's corner: on the cradle's right wall.
const engine::Point kTutorialHandOnCradle(50.0f, 45.0f);

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

engine::Director* director() {
    return engine::Director::getInstance();
}

}  // namespace

// One frame in a fixed order: look for the eye in a cradle, step the physics, then test stars,
// creature and saws, update the teleports, and last act on the stored touch. The loss is tested at
// both ends, so autoRestartGame runs in the frame the eye is lost and later frames do nothing.
void VEXO_InGameScene::updateGameLoop(float dt) {
    if (m_bGameOver)
        return;
    const int count = std::min(m_nObjectCount, static_cast<int>(m_vItems.size()));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* cradle = m_vItems[static_cast<size_t>(i)];
        if (cradle->getTag() != LevelLoader::kMovingPlatform)
            continue;
        // The cradle's parts are tagged with its own index: in the cradle at index 3 the collider
        // has tag 3 and the arrow holder 3 + kArrowHolderTagOffset.
        auto* collider = static_cast<engine::Sprite*>(cradle->getChildByTag(i));
        if (!collider)
            continue;
        m_pCradleCollider = collider;
        // Once a launch has begun, no other cradle can claim the eye until the state is idle
        // again.
        if (m_nLaunchState != kLaunchIdle || !m_pBallSprite)
            continue;
        m_ptCradle = cradle->convertToWorldSpace(collider->getPosition());
        m_rcCradle = engine::Rect(m_ptCradle, collider->getContentSize());
        if (m_rcCradle.intersectsRect(m_pBallSprite->boundingBox())) {
            m_pCradleCollider = collider;
            m_pArrowHolder = static_cast<engine::Sprite*>(cradle->getChildByTag(i + kArrowHolderTagOffset));
            m_nLaunchState = kLaunchAiming;
            // From here the meter runs on its own tick of 0.01 s; the taps in touchEnded change
            // the state and the tick acts on it.
            schedule([this](float tick) { processAngleAndPower(tick); }, kMeterTick, kMeterInterval);
        }
    }

    if (MyPhysics* physics = MyPhysics::myPhysics) {
        physics->updatePhysics(dt);
        physics->updateBodies();
    }
    checkCollisionWithStars();
    checkCollisionWithTarget();
    // With god mode on, && skips the saw test altogether, so it neither kills the eye nor cuts a
    // rope.
    if (!m_bGodModeActive && checkCollisionWithSaw() && MyPhysics::myPhysics)
        MyPhysics::myPhysics->erasePrevRope();
    TeleportAnimNode::update(m_pBallSprite);
    processTouch();
    if (m_bGameOver)
        autoRestartGame();
}

bool VEXO_InGameScene::touchBegan(engine::Touch* touch) {
    m_touchBegin = touch->getLocation();
    // A second copy, because resetTouch zeroes m_touchBegin in the frame loop, while touchEnded
    // still needs the start to tell a tap from a swipe.
    m_tapBegin = m_touchBegin;
    return true;
}

void VEXO_InGameScene::touchMoved(engine::Touch* touch) {
    (void)touch->getLocation();
}

void VEXO_InGameScene::touchEnded(engine::Touch* touch) {
    if (FTUENode::isFTUEMode1_5) {
        FTUENode::getInstance()->stopCurrent1_4();
        FTUENode::isFTUEMode1_5 = false;
    }
    const engine::Point point = touch->getLocation();
    m_touchEnd = point;
    // Only recorded here; processTouch creates the rope or removes the platform when the frame
    // loop next runs, after the physics step.
    m_bTouchPending = true;
    // A tap that swaps a teleport stops here, so it does not also advance a launch.
    if (updateSwitchableTeleport(point))
        return;
    if (m_pGodModeButtonArea && m_pGodModeButtonArea->boundingBox().containsPoint(point)) {
        audio()->playEffect(kButtonSound);
        onPauseGodMode();
        m_nPanelState = 1;
    }
    if (director()->isPaused())
        return;
    const engine::Point moved = point - m_tapBegin;
    // The drag length in metres decides: a finger moved by exactly kPtmRatio points gives 1.0 and
    // is a swipe, half of that gives 0.5 and is a tap.
    const float metres = std::sqrt(moved.x * moved.x + moved.y * moved.y) / MyPhysics::kPtmRatio;
    if (metres >= 1.0f)  // also an endless one (a touch ending at 3e38): no cast of it to int
        return;          // a swipe: the frame loop draws the rope

    // Three taps drive the launch: the first fixes the angle, the second the power, the third
    // releases. Angle and power are only read here; processAngleAndPower builds the meters and
    // fires on its next tick.
    switch (m_nLaunchState) {
        case kLaunchAiming:
            // The arrow appears on the next meter tick; a tap before it has nothing to fix.
            if (!m_pArrow)
                return;
            // The sign is turned for launchImpulse: an arrow rotated by -40 gives a launch angle
            // of 40.
            m_fLaunchAngle = -m_pArrow->getRotation();
            audio()->playEffect(kPowerBarSound);
            m_nLaunchState = kLaunchPowering;
            break;
        case kLaunchPowering:
            if (!m_pPowerMeter)
                return;
            // Stopped before it is read, so the power used is the one left on the display.
            m_pPowerMeter->stopAllActions();
            m_fLaunchPower = m_pPowerMeter->getPercentage();
            audio()->playEffect(kPowerBarSound);
            m_nLaunchState = kLaunchReady;
            if (FTUENode::isFTUEMode1_4)
                FTUENode::getInstance()->playNext1_4();
            break;
        case kLaunchReady:
            m_nLaunchState = kLaunchRelease;
            break;
        // The state stays at release for two seconds after the launch; a tap in that time makes
        // the cradles active again early.
        case kLaunchRelease:
            m_nLaunchState = kLaunchIdle;
            break;
        default:
            break;
    }
}

void VEXO_InGameScene::processTouch() {
    if (!m_bTouchPending)
        return;
    createRope();
    checkTouchOnPlatform();
    m_bTouchPending = false;
    resetTouch();
}

void VEXO_InGameScene::resetTouch() {
    m_touchEnd = engine::Point(0.0f, 0.0f);
    m_touchBegin = engine::Point(0.0f, 0.0f);
}

void VEXO_InGameScene::createRope() {
    if (!MyPhysics::getInstance()->createRope(m_touchBegin, m_touchEnd, this))
        return;
    VEXO_AchievementManager::getInstance()->updateAcheivement(ACH_ARCHITECT);
    if (FTUENode::isFTUEMode1_1) {
        if (FTUENode::cntr1_1 == 1)
            FTUENode::getInstance()->playNext1_1();
        else if (FTUENode::cntr1_1 == 3)
            FTUENode::getInstance()->stopCurrent1_1();
    }
}

void VEXO_InGameScene::checkTouchOnPlatform() {
    for (engine::Sprite* item : m_vItems) {
        // A removed platform is only hidden and stays in m_vItems, so the visibility test keeps a
        // later tap from removing it twice.
        if (item->getTag() != LevelLoader::kPlatform || !item->isVisible() ||
            !item->boundingBox().containsPoint(m_touchEnd))
            continue;
        if (FTUENode::isFTUEMode1_1 && FTUENode::cntr1_1 == 2) {
            // The platform is gone: its hint goes with it.
            FTUENode::getInstance()->hideHandAndHint();
        }
        // The platform is hidden even if no body is found; the body goes so that nothing collides
        // with an invisible sprite.
        if (b2Body* body = MyPhysics::getInstance()->getBodyFromSpriteOrLog(item))
            MyPhysics::getInstance()->getMyWorld()->DestroyBody(body);
        item->setVisible(false);
        const engine::Rect box = item->boundingBox();
        FeedbackBurst::burst(item->getParent(), engine::Point(box.getMidX(), box.getMidY()),
                             FeedbackBurst::kPlatformColour);
        audio()->playEffect("Common/Sound/sfx/sfx_eye_paltform_delete_sound.wav");
    }
}

bool VEXO_InGameScene::updateSwitchableTeleport(const engine::Point& point) {
    for (TeleportAnimNode* teleport : m_vTeleports) {
        if (!teleport->isSwitchable() || !teleport->m_pTeleportSprite ||
            !teleport->m_pTeleportSprite->boundingBox().containsPoint(point))
            continue;
        // The first match ends the search, so one tap makes at most one swap.
        teleport->swapTeleNode();
        VEXO_AchievementManager::getInstance()->updateAcheivement(ACH_FLASHY_BARTER);
        if (FTUENode::isFTUEMode1_7) {
            FTUENode::getInstance()->stopCurrent1_4();
            FTUENode::isFTUEMode1_7 = false;
        }
        return true;
    }
    return false;
}

void VEXO_InGameScene::processAngleAndPower(float) {
    switch (m_nLaunchState) {
        case kLaunchAiming:
            startAngleMeter();
            break;
        case kLaunchPowering:
            startPowerMeter();
            break;
        case kLaunchRelease:
            releaseTheBall();
            break;
        // kLaunchReady has no case of its own: the ticks do nothing until the third tap.
        default:
            break;
    }
}

void VEXO_InGameScene::startAngleMeter() {
    // Called on each tick while aiming, but the arrow is built once; later ticks return here.
    if (m_pArrow || !m_pArrowHolder)
        return;
    if (FTUENode::isFTUEMode1_4) {
        // The hand taps on the cradle the eye rests in, beside the arrow's pivot, not in the sky.
        if (engine::ClipPlayer* hand = FTUENode::getInstance()->getHand())
            hand->setPosition(m_pArrowHolder->convertToWorldSpace(kTutorialHandOnCradle));
        FTUENode::getInstance()->playNext1_4();
    }
    if (m_pEyeBody && m_pEyeBody->GetType() != b2_staticBody)
        m_pEyeBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    m_pArrow = LaunchMeters::addAimingArrow(m_pArrowHolder);
}

void VEXO_InGameScene::startPowerMeter() {
    // Stops the arrow's swing once the tap has read its angle. This repeats on each tick, while
    // the bar below is built once.
    if (m_pArrow)
        m_pArrow->stopAllActions();
    if (m_pPowerBar)
        return;
    if (FTUENode::isFTUEMode1_4)
        FTUENode::getInstance()->playNext1_4();
    const LaunchMeters::PowerMeter power = LaunchMeters::addPowerMeter(this, engine::Point(10.0f, 200.0f));
    m_pPowerBar = power.bar;
    m_pPowerMeter = power.meter;
}

void VEXO_InGameScene::releaseTheBall() {
    if (FTUENode::isFTUEMode1_4) {
        FTUENode::getInstance()->stopCurrent1_4();
        FTUENode::isFTUEMode1_4 = false;
    }
    // A killed eye has no body: the launch only cleans up.
    if (m_pEyeBody)
        m_pEyeBody->ApplyLinearImpulseToCenter(LaunchMeters::launchImpulse(m_fLaunchAngle, m_fLaunchPower),
                                               true);
    cleanupThePowerMeter();
    VEXO_AchievementManager::getInstance()->updateAcheivement(ACH_PERFECT_PITCHER);
}

void VEXO_InGameScene::cleanupThePowerMeter() {
    // The state is still kLaunchRelease, so another tick would apply the impulse a second time.
    unschedule(kMeterTick);
    LaunchMeters::removeMeters(m_pArrow, m_pPowerMeter, m_pPowerBar);
    // The two seconds give the eye time to leave the cradle; an idle state at once would catch it
    // again while the boxes still overlap.
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                       engine::CallFunc::create([this] { resetPowerMeter(); })));
}

void VEXO_InGameScene::resetPowerMeter() {
    m_nLaunchState = kLaunchIdle;
}

LevelControls VEXO_InGameScene::controls() {
    return {m_pPauseButton, m_pRestartButton, [this](bool on) { on ? activateTouch() : deactivateTouch(); }};
}

void VEXO_InGameScene::onPause() {
    if (director()->isPaused())
        return;
    LevelPause::pauseBehind(igmLayer, controls(), true);
}

void VEXO_InGameScene::onResume() {
    LevelPause::resumeFrom(igmLayer, controls());
}

void VEXO_InGameScene::onPauseGodMode() {
    LevelPause::pauseBehind(godModeLayer, controls(), false);
}

void VEXO_InGameScene::onResumeGodMode() {
    LevelPause::resumeFrom(godModeLayer, controls());
}

void VEXO_InGameScene::onGodModeButtonClick(int type) {
    switch (type) {
        case VEXO_GodModeLayer::kClose:
            onResumeGodMode();
            m_nPanelState = 0;
            break;
        case VEXO_GodModeLayer::kActivate:
            // The order matters: when canUsePowerUp refuses, usePowerUp is not called, and after
            // either refusal the panel stays open.
            if (!GodModeShop::canUsePowerUp(m_bGodModeActive, m_bGameOver || m_bLevelWon) ||
                !GodModeShop::usePowerUp(godModeLayer))
                break;
            // updateGameLoop skips the saws while this is set. initAll sets it to false, so the
            // power-up does not carry over to the next attempt.
            m_bGodModeActive = true;
            onResumeGodMode();
            m_nPanelState = 0;
            if (m_pGodModeGlow)
                m_pGodModeGlow->setVisible(true);
            m_nGodModeSoundId = audio()->playEffect("Common/Sound/sfx/GodMode.ogg", true);
            break;
        case VEXO_GodModeLayer::kBuy:
            GodModeShop::buyPowerUp(godModeLayer);
            break;
        default:
            break;
    }
}

void VEXO_InGameScene::keyBackClicked() {
    LevelPause::backKey(m_nPanelState, *this, *this);
}

// Going to the background or coming back shows the pause menu alone: an open god-mode panel is
// closed first (the game stays paused), so the back key then resumes with no panel left behind.
void VEXO_InGameScene::closeGodModePanelForPause() {
    // State 1 is the open god-mode panel, set in touchEnded.
    if (m_nPanelState != 1)
        return;
    if (godModeLayer)
        godModeLayer->setVisible(false);
    m_nPanelState = 0;
}

void VEXO_InGameScene::pauseIt(engine::Ref*) {
    closeGodModePanelForPause();
    onPause();
    // onPause returns early when the game is already paused, so the menu is shown here explicitly.
    if (igmLayer)
        igmLayer->setVisible(true);
}

void VEXO_InGameScene::resumeIt(engine::Ref*) {
    closeGodModePanelForPause();
    onPause();
    // Coming back leaves the game paused behind the menu, so the music and effects are held as
    // well.
    audio()->pauseBackgroundMusic();
    audio()->pauseAllEffects();
    if (igmLayer)
        igmLayer->setVisible(true);
}
