// VEXO_World2Scene: the frame loop, the touches and the tentacles, the launch from a moving
// platform, pause and god mode.
#include <cmath>
#include <string>

#include "Game/BubbleAnimNode.h"
#include "Game/FTUENode.h"
#include "Game/GodModeGlowAnimNode.h"
#include "Game/MyPhysics.h"
#include "Game/ShellAnimNode.h"
#include "Game/TeleportAnimNode.h"
#include "Game/Tentacle.h"
#include "Game/TentacleHead.h"
#include "Game/VEXO_World2Scene.h"
#include "Game/WorldFrame/GodModeShop.h"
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

// Runs the level while it is on screen: a frame step advances the physics and judges the outcome,
// touches drag heads, open shells and free the eye, and a launch off a moving platform passes
// through a chain of states. The hit tests read the touch's start and end points from members, so
// those are stored first. The frame step begins the aiming, taps carry the launch state forward,
// and a meter tick draws the arrow and power bar and finally applies the impulse. Pausing stops
// the director and the scene's touches until the matching resume.
const char* const kMeterTick = "processAngleAndPower";
constexpr float kMeterInterval = 0.01f;
// The children of the platform at index i are told apart by tag: the collider carries i and the
// arrow holder i + 1000. For platform 7 these are 7 and 1007.
constexpr int kArrowHolderTagOffset = 1000;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kTentacleDelay = 0.9f;
const char* const kButtonSound = "Common/Sound/sfx/Button.wav";
const char* const kAttachSound = "Common/Sound/sfx/sfx_eye_attachment_sound.wav";
// The tutorial's third step shows once the dragged head has reached the top of its rail.
constexpr float kTutorialHeadLow = 615.0f;
constexpr float kTutorialHeadHigh = 620.0f;

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

engine::Director* director() {
    return engine::Director::getInstance();
}

VEXO_AchievementManager* achievements() {
    return VEXO_AchievementManager::getInstance();
}

// Callers must expect null here, and each of them tests the result before using it.
engine::Node* tipPicture(const TentacleHead* head) {
    return MyPhysics::getSpriteFromBody(head->tip());
}

void showTip(const TentacleHead* head) {
    if (engine::Node* tip = tipPicture(head))
        tip->setVisible(true);
}

// Uses the tip's position whether or not the tip is visible, so catchTheEye can hide the tip first
// and still place the bubble there.
void playBubbleAtTip(const TentacleHead* head) {
    engine::Node* tip = tipPicture(head);
    if (!tip || !head->m_pBubble)
        return;
    head->m_pBubble->setPosition(tip->getPosition());
    head->m_pBubble->playAnim();
}

// The release area of a sliding head: its handle (the head sprite's child tagged with the head's
// place in the list), or the head itself when it has no handle.
engine::Rect releaseArea(const TentacleHead* head, int index) {
    engine::Node* handle = head->m_pSprite->getChildByTag(index);
    if (!handle)
        return head->m_pSprite->boundingBox();
    // The handle's position is relative to the head sprite, while the touch is in world
    // coordinates, hence the conversion. The rect is then built around the centre: a 40 by 20
    // handle centred at (100, 200) covers x 80 to 120 and y 190 to 210.
    const engine::Point centre = head->m_pSprite->convertToWorldSpace(handle->getPosition());
    const engine::Size size = handle->getContentSize();
    return engine::Rect(centre.x - size.width / 2.0f, centre.y - size.height / 2.0f, size.width, size.height);
}

}  // namespace

// The order matters: launch detection comes first, then the physics step, then the checks that
// judge the state after that step. A check that ends the game leads to autoRestartGame at the
// bottom of the same frame, and the test at the top keeps later frames from asking again while the
// flag stays set.
void VEXO_World2Scene::updateGameLoop(float dt) {
    if (m_bGameOver)
        return;
    if (FTUENode::isFTUEMode2_1)
        updateTutorial();

    // Taking the smaller of the two counts keeps the index inside m_vItems even if the object
    // count is larger.
    const int count = std::min(m_nObjectCount, static_cast<int>(m_vItems.size()));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* pad = m_vItems[static_cast<size_t>(i)];
        if (pad->getTag() != LevelLoader::kMovingPlatform)
            continue;
        auto* collider = static_cast<engine::Sprite*>(pad->getChildByTag(i));
        if (!collider)
            continue;
        m_pCradleCollider = collider;
        // The collider is recorded even during a launch, but a new aim begins only from the idle
        // state and with an eye present.
        if (m_nLaunchState != kLaunchIdle || !m_pBallSprite)
            continue;
        // The collider is a child of a platform that moves, so its position is converted to world
        // space afresh in each frame.
        const engine::Rect area(pad->convertToWorldSpace(collider->getPosition()),
                                collider->getContentSize());
        if (area.intersectsRect(m_pBallSprite->boundingBox())) {
            m_pArrowHolder = static_cast<engine::Sprite*>(pad->getChildByTag(i + kArrowHolderTagOffset));
            // Leaving the idle state here also stops a later platform in this same loop from
            // scheduling a second meter.
            m_nLaunchState = kLaunchAiming;
            schedule([this](float tick) { processAngleAndPower(tick); }, kMeterTick, kMeterInterval);
        }
    }

    // A resting eye must not fall asleep: a tentacle swinging against it has to move it.
    if (ballPhysicsBody)
        ballPhysicsBody->SetAwake(true);
    if (MyPhysics* physics = MyPhysics::myPhysics) {
        physics->updatePhysics(dt);
        physics->updateBodies();
    }
    checkCollisionWithStars();
    checkCollisionWithTarget();
    if (!m_bGodModeActive) {
        killBallOnGrassCollison();
        // The looping god mode sound is stopped once, on the first frame that finds the mode off;
        // resetting the id to kNoSound keeps later frames from stopping it again.
        if (m_nGodModeSoundId != kNoSound) {
            audio()->stopEffect(m_nGodModeSoundId);
            m_nGodModeSoundId = kNoSound;
        }
    }
    TeleportAnimNode::updateSecondWorld(m_pBallSprite);
    if (m_bGameOver)
        autoRestartGame();
}

void VEXO_World2Scene::updateTutorial() {
    FTUENode* tutorial = FTUENode::getInstance();
    if (!m_pTutorialHead)
        return;
    const float headY = m_pTutorialHead->getPositionY();
    // Both bounds are exclusive, so a head at 617 passes and one at 620 does not.
    if (FTUENode::cntr2_1 == 2 && headY > kTutorialHeadLow && headY < kTutorialHeadHigh) {
        tutorial->playNext2_1();
        // Step 3 is normally advanced by catchTheEye. An eye that is already held will not be
        // caught by that head again, so one more step is requested here.
        if (m_pBallSprite && m_pBallSprite->getTag() == kHeldEyeTag)
            tutorial->playNext2_1();
    }
    // The hand follows the head 13 units above it: a head at 617 puts the hand at 630.
    if (FTUENode::cntr2_1 == 4 && tutorial->getHand())
        tutorial->getHand()->setPosition(engine::Point(240.0f, headY - 414.0f + 427.0f));
}

// Claims the touch in both branches. A touch on the eye or on a tentacle that holds it starts no
// physics drag, since it returns before mouseDown with m_bTouchDrags still false.
bool VEXO_World2Scene::touchBegan(engine::Touch* touch) {
    m_touchBegin = touch->getLocation();
    m_bTouchDrags = false;
    if (isTouchedOnBallAttachedTentacles())
        return true;
    for (TentacleHead* head : TentacleHead::tentacleHeadList) {
        // Box2D moves only dynamic bodies by force, so a sliding head under the finger has to
        // become dynamic before mouseDown looks for something to drag. touchEnded makes it static
        // again.
        if (head->m_bIsScrollable && head->m_pBody &&
            head->m_pSprite->boundingBox().containsPoint(m_touchBegin))
            head->m_pBody->SetType(b2_dynamicBody);
    }
    m_bTouchDrags = MyPhysics::getInstance()->mouseDown(m_touchBegin) != nullptr;
    return true;
}

// Tests the point where the touch began, not where it is now. The eye itself takes precedence;
// after that the heads are tried in list order, and a sliding head under the point ends the search
// with false, so that it can be dragged even if a later tentacle holding the eye lies there too.
bool VEXO_World2Scene::isTouchedOnBallAttachedTentacles() {
    if (m_pBallSprite && m_pBallSprite->boundingBox().containsPoint(m_touchBegin))
        return true;
    for (TentacleHead* head : TentacleHead::tentacleHeadList) {
        if (head->m_bIsScrollable && head->m_pSprite->boundingBox().containsPoint(m_touchBegin))
            return false;
        if (!head->m_pTentacle || !head->holdsEye())
            continue;
        for (b2Body* body : head->m_pTentacle->m_vBodies) {
            engine::Node* picture = MyPhysics::getSpriteFromBody(body);
            if (picture && picture->boundingBox().containsPoint(m_touchBegin))
                return true;
        }
    }
    return false;
}

void VEXO_World2Scene::touchMoved(engine::Touch* touch) {
    // The drag target moves first, then the catch test runs, so a catch can happen while the
    // finger is still down.
    MyPhysics::getInstance()->mouseMove(touch->getLocation());
    checkCollisonTentaclesWithBall();
}

// Looks for an overlap between the eye and the last segment but one of each tentacle that is not
// holding the eye. The test is made per head, so one head's hold does not keep another from
// catching.
void VEXO_World2Scene::checkCollisonTentaclesWithBall() {
    if (!m_pBallSprite)
        return;
    for (TentacleHead* head : TentacleHead::tentacleHeadList) {
        if (!head->m_pTentacle || head->holdsEye())
            continue;
        const std::vector<b2Body*>& bodies = head->m_pTentacle->m_vBodies;
        // With fewer than two bodies the unsigned subtraction below would wrap round to a huge
        // index. With five bodies it picks index 3.
        if (bodies.size() < 2)
            continue;
        b2Body* segment = bodies[bodies.size() - 2];
        engine::Node* segmentPicture = MyPhysics::getSpriteFromBody(segment);
        engine::Node* tip = tipPicture(head);
        // A visible tip marks a tentacle that is ready to catch: catchTheEye hides it and a
        // release shows it again.
        if (segmentPicture && tip && m_pBallSprite->isVisible() && tip->isVisible() && ballPhysicsBody &&
            segmentPicture->boundingBox().intersectsRect(m_pBallSprite->boundingBox()))
            catchTheEye(head, segment, tip);
        // Once the eye hangs from a tentacle its starting platform goes, unless a tap has already
        // removed it.
        if (head->holdsEye() && platformPhysicsBody && platformBodySpite && platformBodySpite->isVisible())
            removeEyePlatform();
    }
}

// Expects a live eye body and a non-null tip, both tested by the caller. The weld goes to the
// segment, and the joint kept on the head is what releaseTheBall later deletes.
void VEXO_World2Scene::catchTheEye(TentacleHead* head, b2Body* segment, engine::Node* tip) {
    head->m_pWeldJoint = MyPhysics::getInstance()->createWeldJoint(ballPhysicsBody, segment);
    tip->setVisible(false);
    achievements()->updateAcheivement(ACH_STICKY_CHRONICLES);
    if (FTUENode::isFTUEMode2_1 && FTUENode::cntr2_1 == 3)
        FTUENode::getInstance()->playNext2_1();
    playBubbleAtTip(head);
    m_pBallSprite->setTag(kHeldEyeTag);
    audio()->playEffect(kAttachSound);
    engine::log("Eye caught by tentacle head %d", head->m_nId);
}

// The caller has checked that the platform body exists. Clearing both pointers keeps the dead body
// from being destroyed twice and switches off the tap test at the end of touchEnded.
void VEXO_World2Scene::removeEyePlatform() {
    if (b2World* world = MyPhysics::getInstance()->getMyWorld())
        world->DestroyBody(platformPhysicsBody);
    platformBodySpite->setVisible(false);
    platformPhysicsBody = nullptr;
    platformBodySpite = nullptr;
}

void VEXO_World2Scene::touchEnded(engine::Touch* touch) {
    m_touchEnd = touch->getLocation();
    m_bTouchOnTentacleHead = false;
    // A swap is the whole of the touch: the drag goes on, no shell opens, the launch stays.
    if (updateSwitchableTeleport(m_touchEnd))
        return;
    for (TentacleHead* head : TentacleHead::tentacleHeadList) {
        // Sliding heads go back to static whether or not this touch moved them, so they stay where
        // the drag left them.
        if (head->m_bIsScrollable && head->m_pBody)
            head->m_pBody->SetType(b2_staticBody);
        if (head->m_pSprite->boundingBox().containsPoint(m_touchEnd))
            m_bTouchOnTentacleHead = true;
    }
    // The drag this touch started always ends with it, even when the eye it caught now covers the
    // point where the touch began.
    if (m_bTouchDrags || !isTouchedOnBallAttachedTentacles())
        MyPhysics::getInstance()->mouseUp();
    m_bTouchDrags = false;
    processTouchForTentacles();

    // Opening the panel pauses the director, and the isPaused test below then keeps this same tap
    // from advancing the launch as well. Panel state 1 tells the back key which overlay to close.
    if (m_pGodModeButtonArea && m_pGodModeButtonArea->boundingBox().containsPoint(m_touchEnd)) {
        audio()->playEffect(kButtonSound);
        onPauseGodMode();
        m_nPanelState = 1;
    }
    if (!m_bTouchOnTentacleHead && !director()->isPaused()) {
        switch (m_nLaunchState) {
            case kLaunchAiming:
                // The arrow appears on the next meter tick; a tap before it has nothing to fix.
                if (m_pArrow) {
                    // The arrow swings between 0 and -180, and the sign is flipped to get the
                    // launch angle: an arrow at -90 gives 90, which releaseTheBall turns into a
                    // push straight up.
                    m_fLaunchAngle = -m_pArrow->getRotation();
                    m_nLaunchState = kLaunchPowering;
                }
                break;
            case kLaunchPowering:
                if (m_pPowerMeter) {
                    m_pPowerMeter->stopAllActions();
                    m_fLaunchPower = m_pPowerMeter->getPercentage();
                    m_nLaunchState = kLaunchReady;
                }
                break;
            // Fixing the power does not launch yet; it takes one more tap to reach the release
            // state, and the next meter tick then fires.
            case kLaunchReady:
                m_nLaunchState = kLaunchRelease;
                break;
            case kLaunchRelease:
                m_nLaunchState = kLaunchIdle;
                break;
            default:
                break;
        }
    }
    if (platformPhysicsBody && platformBodySpite && platformBodySpite->isVisible() &&
        platformBodySpite->boundingBox().containsPoint(m_touchEnd)) {
        platformBodySpite->setVisible(false);
        audio()->playEffect("Common/Sound/sfx/sfx_eye_paltform_delete_sound.wav");
        if (b2World* world = MyPhysics::getInstance()->getMyWorld())
            world->DestroyBody(platformPhysicsBody);
        // With the body pointer cleared, neither this branch nor checkCollisonTentaclesWithBall
        // can destroy the platform again.
        platformPhysicsBody = nullptr;
        achievements()->updateAcheivement(ACH_POP_THE_PODIUM);
    }
}

// Handles two jobs for the point where the touch ended: opening a closed shell and letting go of a
// held eye. The index in the head list matters because releaseArea uses it as the handle's tag.
void VEXO_World2Scene::processTouchForTentacles() {
    const std::vector<TentacleHead*>& heads = TentacleHead::tentacleHeadList;
    for (size_t i = 0; i < heads.size(); ++i) {
        TentacleHead* head = heads[i];
        const engine::Rect headBox = head->m_pSprite->boundingBox();
        if (!head->m_bOpened && headBox.containsPoint(m_touchEnd)) {
            if (FTUENode::isFTUEMode2_1) {
                m_pTutorialHead = head->m_pSprite;
                FTUENode::getInstance()->playNext2_1();
            }
            audio()->playEffect("Common/Sound/sfx/sfx_shell_open_sound.wav");
            if (head->m_pShell)
                head->m_pShell->playOpenAnim();
            // Set at once rather than after the delay, so a second tap during the 0.9 s before the
            // tentacle appears does not open the shell again.
            head->m_bOpened = 1;
            head->runAction(
                engine::Sequence::create(engine::DelayTime::create(kTentacleDelay),
                                         engine::CallFunc::create([head] { head->createTentacle(); })));
            achievements()->updateAcheivement(ACH_PRODIGIOUS_SPAWNER);
        }
        // The tag alone is not enough: releaseTheBall leaves it on the eye, so the head is also
        // asked whether it holds the eye now.
        if (!m_pBallSprite || m_pBallSprite->getTag() != kHeldEyeTag || !head->holdsEye())
            continue;
        // A sliding head is also dragged by touch, so its release needs the touch to end on its
        // handle; a fixed head lets go when tapped anywhere in its box.
        if (head->m_bIsScrollable) {
            if (!releaseArea(head, static_cast<int>(i)).containsPoint(m_touchEnd))
                continue;
            releaseTheBall(head);
            audio()->playEffect(kAttachSound);
            showTip(head);
            playBubbleAtTip(head);
        } else if (headBox.containsPoint(m_touchEnd)) {
            releaseTheBall(head);
            audio()->playEffect(kAttachSound);
            showTip(head);
        }
    }
}

// Frees the eye from a tentacle, unlike the overload without arguments, which launches it from a
// platform. The stored joint is cleared because the deleted one must not be used again.
void VEXO_World2Scene::releaseTheBall(TentacleHead* head) {
    if (FTUENode::isFTUEMode2_1)
        FTUENode::getInstance()->stopCurrent2_1();
    if (MyPhysics::myPhysics)
        MyPhysics::myPhysics->deleteWeldJoint(head->m_pWeldJoint);
    head->m_pWeldJoint = nullptr;
    engine::log("Eye released by tentacle head %d", head->m_nId);
}

// Swaps the first switchable teleport under the point and stops there. A true result makes
// touchEnded drop the rest of its work.
bool VEXO_World2Scene::updateSwitchableTeleport(const engine::Point& point) {
    for (TeleportAnimNode* teleport : m_vTeleports) {
        if (!teleport->isSwitchable() || !teleport->m_pTeleportSprite ||
            !teleport->m_pTeleportSprite->boundingBox().containsPoint(point))
            continue;
        teleport->swapTeleNode();
        return true;
    }
    return false;
}

// Called about 100 times a second while a launch is under way. The two start methods build their
// pictures once and do little on later ticks, so repeating them is harmless; in the ready state
// the tick simply waits for a tap.
void VEXO_World2Scene::processAngleAndPower(float) {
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
        default:
            break;
    }
}

void VEXO_World2Scene::startAngleMeter() {
    if (m_pArrow || !m_pArrowHolder)
        return;
    m_pArrow = engine::Sprite::createWithSpriteFrameName("MovingPlatform_arrow.png");
    // Anchored at the middle of its left edge, the arrow turns about its tail.
    m_pArrow->setAnchorPoint(engine::Point(0.0f, 0.5f));
    engine::ActionInterval* swing = engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(1.0f, -180.0f), engine::RotateTo::create(1.0f, 0.0f)));
    // At 0.3 speed each one-second sweep takes about 3.3 s, so a full swing there and back lasts
    // about 6.7 s.
    m_pArrow->runAction(engine::Speed::create(swing, 0.3f));
    m_pArrow->setPosition(engine::Point(9.0f, 8.0f));
    m_pArrowHolder->addChild(m_pArrow, 100);
}

void VEXO_World2Scene::startPowerMeter() {
    // Stops the swing before the early return below, so the arrow stands still at the chosen
    // angle. The launch uses the angle read at the tap, not the arrow's later rotation.
    if (m_pArrow)
        m_pArrow->stopAllActions();
    if (m_pPowerBar)
        return;
    m_pPowerBar = engine::Sprite::createWithSpriteFrameName("powerbar.png");
    m_pPowerBar->setZOrder(50);
    m_pPowerMeter = engine::ProgressTimer::create(m_pPowerBar);
    m_pPowerMeter->setType(engine::ProgressTimerType::Bar);
    m_pPowerMeter->setAnchorPoint(engine::Point(0.0f, 0.0f));
    m_pPowerMeter->setMidpoint(engine::Point(0.0f, 0.0f));
    // Together with the midpoint at the lower left, this makes the bar fill upwards while its
    // width stays full.
    m_pPowerMeter->setBarChangeRate(engine::Point(0.0f, 1.0f));
    addChild(m_pPowerMeter, 90);
    m_pPowerMeter->setPosition(engine::Point(10.0f, 200.0f));
    // The power climbs from 0 to 100 in 2 s and falls back in 2 s, so a tap after 1 s or after 3 s
    // gives about 50 either way.
    m_pPowerMeter->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ProgressFromTo::create(2.0f, 0.0f, 100.0f),
                                 engine::ProgressFromTo::create(2.0f, 100.0f, 0.0f))));
}

void VEXO_World2Scene::releaseTheBall() {
    const float angle = m_fLaunchAngle * kDegreesToRadians;
    // The impulse is 0.3 times the power, split by the angle: power 50 at 90 degrees gives x near
    // 0 and y near 15, and full power gives a length of 30.
    const float x = static_cast<float>(static_cast<double>(std::cos(angle) * m_fLaunchPower) * 0.3);
    const float y = static_cast<float>(static_cast<double>(std::sin(angle) * m_fLaunchPower) * 0.3);
    // An eye killed by grass has no body: the launch only cleans up.
    if (ballPhysicsBody)
        ballPhysicsBody->ApplyLinearImpulseToCenter(b2Vec2(x, y), true);
    cleanupThePowerMeter();
    achievements()->updateAcheivement(ACH_SLING_SHOOTER);
}

// Stops the ticks and removes the meter's pictures, clearing the pointers because the start
// methods take a non-null one to mean already built. The bar sprite was handed to the progress
// timer, not added to the scene, so dropping its pointer is enough.
void VEXO_World2Scene::cleanupThePowerMeter() {
    unschedule(kMeterTick);
    if (m_pArrow) {
        m_pArrow->removeFromParentAndCleanup(true);
        m_pArrow = nullptr;
    }
    if (m_pPowerMeter) {
        m_pPowerMeter->removeFromParentAndCleanup(true);
        m_pPowerMeter = nullptr;
    }
    m_pPowerBar = nullptr;
    // The state stays at release for 2 s unless a tap sets it to idle sooner. This gives the eye
    // time to leave the platform before updateGameLoop can begin a new aim on it.
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                       engine::CallFunc::create([this] { resetPowerMeter(); })));
}

void VEXO_World2Scene::resetPowerMeter() {
    m_nLaunchState = kLaunchIdle;
}

void VEXO_World2Scene::enableHudButtons(bool enabled) {
    if (m_pPauseButton)
        m_pPauseButton->setEnabled(enabled);
    if (m_pRestartButton)
        m_pRestartButton->setEnabled(enabled);
}

void VEXO_World2Scene::onPause() {
    director()->pause();
    enableHudButtons(false);
    audio()->pauseBackgroundMusic();
    audio()->pauseAllEffects();
    deactivateTouch();
    if (igmLayer)
        igmLayer->setVisible(true);
}

void VEXO_World2Scene::onResume() {
    activateTouch();
    enableHudButtons(true);
    director()->resume();
    audio()->resumeBackgroundMusic();
    audio()->resumeAllEffects();
    if (igmLayer)
        igmLayer->setVisible(false);
}

// Unlike onPause, this leaves the background music as it is and pauses just the effects.
void VEXO_World2Scene::onPauseGodMode() {
    director()->pause();
    enableHudButtons(false);
    audio()->pauseAllEffects();
    if (godModeLayer_w2)
        godModeLayer_w2->setVisible(true);
    deactivateTouch();
}

void VEXO_World2Scene::onResumeGodMode() {
    if (godModeLayer_w2)
        godModeLayer_w2->setVisible(false);
    enableHudButtons(true);
    director()->resume();
    audio()->resumeBackgroundMusic();
    audio()->resumeAllEffects();
    activateTouch();
}

void VEXO_World2Scene::onGodModeButtonClick(int type) {
    switch (type) {
        case VEXO_GodModeLayer::kClose:
            onResumeGodMode();
            m_nPanelState = 0;
            break;
        case VEXO_GodModeLayer::kActivate:
            // The permission test comes first, so nothing is used up when it fails. If either call
            // refuses, the panel stays open and the game stays paused.
            if (!GodModeShop::canUsePowerUp(m_bGodModeActive, m_bGameOver || m_bLevelWon) ||
                !GodModeShop::usePowerUp(godModeLayer_w2))
                break;
            // Must be set before the frame loop runs again, or updateGameLoop would stop the
            // looping sound started below.
            m_bGodModeActive = true;
            onResumeGodMode();
            m_nPanelState = 0;
            if (m_pGodModeGlow)
                m_pGodModeGlow->setVisible(true);
            m_nGodModeSoundId = audio()->playEffect("Common/Sound/sfx/GodMode.ogg", true);
            break;
        case VEXO_GodModeLayer::kBuy:
            GodModeShop::buyPowerUp(godModeLayer_w2);
            break;
        default:
            break;
    }
}

void VEXO_World2Scene::keyBackClicked() {
    // The panel is tested before the paused state because it pauses the director too; in the other
    // order the back key would call onResume and leave the panel showing.
    if (m_nPanelState == 1) {
        onResumeGodMode();
        m_nPanelState = 0;
    } else if (director()->isPaused()) {
        onResume();
    } else {
        onPause();
    }
}

void VEXO_World2Scene::pauseIt(engine::Ref*) {
    onPause();
}

// Keeps music and effects paused; play and sound go on through onResume or onResumeGodMode.
void VEXO_World2Scene::resumeIt(engine::Ref*) {
    audio()->pauseBackgroundMusic();
    audio()->pauseAllEffects();
}
