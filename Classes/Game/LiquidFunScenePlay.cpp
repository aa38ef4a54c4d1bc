// LiquidFunScene: touches, tilt, the frame, liquids on lava, saws, the goal and the buttons.
#include <box2d/box2d.h>

#include <algorithm>

#include "Game/JumpPadManager.h"
#include "Game/LevelLoader.h"
#include "Game/LiquidFunScene.h"
#include "Game/MyFaucetManager.h"
#include "Game/MyParticleSystem.h"
#include "Game/World3Loader.h"
#include "SceneRouting.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/physics/ParticleStep.h"

namespace {

// Plays the level once it is built. Each frame update steps the world, moves the sprites to their
// bodies and then tests sprite boxes against each other for stars, the switch, lava, the goal and
// saws. Touches open the faucets and drag their handles, and the flag of the handle touched last
// decides which liquid acts on lava. Effects that come later run as delayed actions of the scene,
// so CleanUp can cancel them. Both ways to another scene call CleanUp before the replacement is
// made.
constexpr float kStep = 0.016666668f;
constexpr float kPixelsPerMetre = 32.0f;
constexpr float kLavaDelay = 1.0f;    // seconds from a hit to its effect
constexpr float kCelebration = 5.0f;  // seconds of flowers before the result screen

// A null sprite contains nothing, so callers can pass spouts and handles the level does not have.
bool contains(const engine::Sprite* sprite, engine::Point point) {
    return sprite && sprite->boundingBox().containsPoint(point);
}

// Runs `step` once after the delay. The action belongs to `node`, so it ends unrun if the node's
// actions are stopped first.
void after(engine::Node* node, float seconds, std::function<void()> step) {
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(step)));
}

}  // namespace

// Null is a normal answer, as a level may lack a faucet. find is used because operator[] would add
// an empty entry to the map.
MyParticleSystem* LiquidFunScene::faucet(int number) const {
    const auto found = MyFaucetManager::faucetMap.find(number);
    return found == MyFaucetManager::faucetMap.end() ? nullptr : found->second;
}

// Touching a spout opens its faucet and also grabs the handle; touching the handle alone only
// grabs it. At most one handle is held, and petrol wins where the two overlap.
bool LiquidFunScene::touchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    auto pour = [](engine::Sprite* spout) {
        auto* made = static_cast<MyParticleSystem*>(spout->getUserData());
        if (!made)
            return;
        made->updatePosition(spout->getPosition());
        made->startEmitter();
    };
    if (contains(m_pSpout1, point))
        pour(m_pSpout1);
    else if (contains(m_pSpout2, point))
        pour(m_pSpout2);

    if (m_pHandle1 && (contains(m_pHandle1, point) || contains(m_pSpout1, point))) {
        handleTchBeganPos = point;
        m_bHandle1Touched = true;
        m_bHandle2Touched = false;
    } else if (m_pHandle2 && (contains(m_pHandle2, point) || contains(m_pSpout2, point))) {
        handleTchBeganPos = point;
        m_bHandle2Touched = true;
        m_bHandle1Touched = false;
    } else {
        m_bHandle1Touched = m_bHandle2Touched = false;
    }
    engine::log("isFirstHandleTouched  is %d", m_bHandle1Touched ? 1 : 0);
    engine::log("isSecondHandleTouched  is %d", m_bHandle2Touched ? 1 : 0);
    // Claims every touch, even one on empty space, because touchEnded must see it to remove the
    // platform.
    return true;
}

// Moves handle, spout and faucet together by the finger's vertical way since the last event;
// sideways movement is ignored.
void LiquidFunScene::dragHandle(engine::Sprite* handle, engine::Sprite* spout, float toY) {
    const float dy = toY - handleTchBeganPos.y;
    handle->setPositionY(handle->getPositionY() + dy);
    if (!spout)
        return;
    spout->setPositionY(spout->getPositionY() + dy);
    if (auto* made = static_cast<MyParticleSystem*>(spout->getUserData()))
        made->updatePosition(spout->getPosition());
}

void LiquidFunScene::touchMoved(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    if (m_bHandle1Touched && m_pHandle1)
        dragHandle(m_pHandle1, m_pSpout1, point.y);
    else if (m_bHandle2Touched && m_pHandle2)
        dragHandle(m_pHandle2, m_pSpout2, point.y);
    else
        return;
    // The start point moves along with the finger. From 300 to 310 and then 315 the steps are 10
    // and 5; with a fixed start the second would be 15 and the handle would run ahead.
    handleTchBeganPos = point;
}

// Shuts the faucet but leaves the touched flags set until the next touch, so liquid still falling
// goes on counting against lava. A touch that ends on the platform removes it for good.
void LiquidFunScene::touchEnded(engine::Touch* touch) {
    if (m_bHandle1Touched) {
        if (MyParticleSystem* petrol = faucet(kPetrolFaucet))
            petrol->stopEmitter();
    } else if (m_bHandle2Touched) {
        if (MyParticleSystem* water = faucet(kWaterFaucet))
            water->stopEmitter();
    }
    const engine::Point point = touch->getLocation();
    if (m_pPlatformBody) {
        auto* platform = reinterpret_cast<engine::Sprite*>(m_pPlatformBody->GetUserData().pointer);
        if (contains(platform, point)) {
            platform->setVisible(false);
            m_pWorld->DestroyBody(m_pPlatformBody);
            // The body is gone, so the pointer is cleared to keep the next touch from using it.
            m_pPlatformBody = nullptr;
        }
    }
}

void LiquidFunScene::didAccelerate(const engine::Acceleration& acceleration) {
    // A positive motor speed turns counterclockwise, so a tilt of 0.5 along x becomes -0.5 and
    // turns the platforms clockwise.
    m_fTilt = -acceleration.x;
}

// Ignores the real frame time and steps by a fixed 1/60 second. The sprites are synchronised right
// after the step, because all later checks compare their boxes.
void LiquidFunScene::update(float) {
    if (!m_pWorld)
        return;
    engine::stepWorld(m_pWorld, kStep, 8, 3, 1);
    updateBodies();
    MyFaucetManager::getInstance()->update();
    JumpPadManager::getInstance()->update();

    const engine::Rect eyeBox = m_pEyeSprite ? m_pEyeSprite->boundingBox() : engine::Rect();
    for (int i = 0; i < m_nObjectCount && i < static_cast<int>(m_sprites.size()); ++i) {
        engine::Sprite* item = m_sprites[static_cast<size_t>(i)];
        switch (item->getTag()) {
            case World3Loader::kStar:
                if (m_pEyeSprite && item->isVisible() && item->boundingBox().intersectsRect(eyeBox)) {
                    item->setVisible(false);
                    engine::log("Level %d: star taken", LevelLoader::m_nCurrLevel);
                }
                break;
            case World3Loader::kMotorSwitch: {
                MyParticleSystem* petrol = faucet(kPetrolFaucet);
                const bool rockOn =
                    m_pRockSprite && item->boundingBox().intersectsRect(m_pRockSprite->boundingBox());
                // Without the rock, petrol is shut again every frame, which also undoes a start
                // made by touch. With it, the faucet is started only on the frame the rock
                // arrives; m_bMotorRunning remembers that.
                if (!rockOn) {
                    if (petrol)
                        petrol->stopEmitter();
                    m_bMotorRunning = false;
                } else if (!m_bMotorRunning) {
                    if (petrol)
                        petrol->startEmitter();
                    m_bMotorRunning = true;
                }
                break;
            }
            case World3Loader::kRotPlatform:
                if (auto* joint = static_cast<b2RevoluteJoint*>(item->getUserData()))
                    joint->SetMotorSpeed(static_cast<float>(m_fTilt));
                break;
            default:
                break;
        }
    }
    handleLavaCollision();
    handleLavaCollisionwithWater();
    checkCollisionWithTarget();
    checkCollisionWithSaw();
}

void LiquidFunScene::updateBodies() {
    for (b2Body* body = m_pWorld->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = reinterpret_cast<engine::Sprite*>(body->GetUserData().pointer);
        // Walls, pivots and the blocker's ground have no sprite.
        if (!sprite)
            continue;
        if (sprite->getTag() == World3Loader::kMovingPlatform) {
            // The sprite leads, driven by its path.
            const engine::Point p = sprite->getPosition();
            body->SetTransform(b2Vec2(p.x / kPixelsPerMetre, p.y / kPixelsPerMetre), 0.0f);
            body->SetAwake(true);
        }
        const b2Vec2 at = body->GetPosition();
        sprite->setPosition(engine::Point(at.x * kPixelsPerMetre, at.y * kPixelsPerMetre));
        // Radians to degrees, with the sign flipped because Box2D counts counterclockwise: 1
        // radian gives about -57.3.
        sprite->setRotation(-body->GetAngle() * 180.0f / 3.14f);
    }
}

// Needs a live m_pEyeBody, which callers check first. Clearing the pointer is what keeps the eye
// from being lost twice when it touches two pools or saws in one frame.
void LiquidFunScene::loseTheEye(const char* cause) {
    engine::log("The eye is lost: %s", cause);
    m_pWorld->DestroyBody(m_pEyeBody);
    m_pEyeBody = nullptr;
    m_pEyeSprite->setUserData(nullptr);
    m_pEyeSprite->setVisible(false);
}

// Tests each visible pool against the eye and then against the petrol. Ten particles blow up the
// pool hit by the tenth; it vanishes at once and returns about two seconds later through two
// chained delays.
void LiquidFunScene::handleLavaCollision() {
    MyParticleSystem* petrol = faucet(kPetrolFaucet);
    engine::b2ParticleSystem* particles = petrol ? petrol->m_pParticleSystem : nullptr;
    for (engine::Sprite* lava : m_lavaSprites) {
        if (m_pEyeBody && lava->isVisible() &&
            lava->boundingBox().intersectsRect(m_pEyeSprite->boundingBox()))
            loseTheEye("lava");
        if (!m_bHandle1Touched || !lava->isVisible() || !particles)
            continue;
        const engine::Rect box = lava->boundingBox();
        const b2Vec2* positions = particles->GetPositionBuffer();
        for (int32 p = 0; p < particles->GetParticleCount() && lava->isVisible(); ++p) {
            // A particle already marked for removal has been counted, and must not count again for
            // an overlapping pool.
            if (particles->GetParticleFlags(p) & engine::b2_zombieParticle)
                continue;
            const engine::Point at(positions[p].x * kPixelsPerMetre, positions[p].y * kPixelsPerMetre);
            if (!box.containsPoint(at))
                continue;
            particles->DestroyParticle(p, false);
            // The old value is compared, so hits 1 to 9 see 0 to 8 and go on, and the tenth sees 9
            // and sets off the blast. The count is then reset, and the loop ends because the pool
            // is hidden.
            if (petrolParticleCollidedCount++ != kParticlesPerHit - 1)
                continue;
            m_pLastLava = lava;
            engine::Sprite* blast = engine::Sprite::create("Common/Blast.png");
            if (blast) {
                blast->setAnchorPoint(engine::Point(0.0f, 0.0f));
                blast->setPosition(lava->getPosition());
                addChild(blast, 2);
                m_blastSprites.push_back(blast);
            }
            lava->setVisible(false);
            after(this, kLavaDelay, [this] { createLavaExplosion(); });
            petrolParticleCollidedCount = 0;
        }
    }
}

void LiquidFunScene::createLavaExplosion() {
    after(this, kLavaDelay, [this] { resetLavaAfterExplosion(); });
}

void LiquidFunScene::resetLavaAfterExplosion() {
    for (engine::Sprite* blast : m_blastSprites)
        blast->setVisible(false);
    // Brings back every pool that water has not put out, not just the one that blew up.
    for (engine::Sprite* lava : m_lavaSprites)
        if (std::find(m_putOutLava.begin(), m_putOutLava.end(), lava) == m_putOutLava.end())
            lava->setVisible(true);
}

void LiquidFunScene::handleLavaCollisionwithWater() {
    MyParticleSystem* water = faucet(kWaterFaucet);
    engine::b2ParticleSystem* particles = water ? water->m_pParticleSystem : nullptr;
    // Water acts only while its handle was the last one touched.
    if (!particles || !m_bHandle2Touched || m_bHandle1Touched)
        return;
    for (engine::Sprite* lava : m_lavaSprites) {
        if (!lava->isVisible())
            continue;
        const engine::Rect box = lava->boundingBox();
        const b2Vec2* positions = particles->GetPositionBuffer();
        for (int32 p = 0; p < particles->GetParticleCount(); ++p) {
            if (particles->GetParticleFlags(p) & engine::b2_zombieParticle)
                continue;
            const engine::Point at(positions[p].x * kPixelsPerMetre, positions[p].y * kPixelsPerMetre);
            if (!box.containsPoint(at))
                continue;
            m_pLastLava = lava;
            particles->DestroyParticle(p, false);
            // Counts like the petrol, across pools and frames, but the pool stays visible until
            // the delay is over. It can therefore be hit another ten times and be put out twice;
            // the repeated list entry changes nothing, as the list is only searched.
            if (particleCollidedCount++ != kParticlesPerHit - 1)
                continue;
            // The pool this drop hit, even if petrol blasts another one in the meantime.
            after(this, kLavaDelay, [this, lava] { removeLavaSprite(lava); });
            particleCollidedCount = 0;
        }
    }
}

void LiquidFunScene::removeLavaSprite(engine::Sprite* lava) {
    lava->setVisible(false);
    m_putOutLava.push_back(lava);
}

void LiquidFunScene::checkCollisionWithTarget() {
    if (!m_pEyeSprite || !m_pCharacterSprite || !m_pEyeSprite->isVisible() ||
        !m_pEyeSprite->boundingBox().intersectsRect(m_pCharacterSprite->boundingBox()))
        return;
    engine::log("Level %d won: the eye reached the creature", LevelLoader::m_nCurrLevel);
    if (m_pFlowerEffect) {
        addChild(m_pFlowerEffect, 1);
        m_pFlowerEffect->release();  // the layer holds it now
        m_pFlowerEffect = nullptr;
    }
    schedule([this](float dt) { onFinishParticleEffect(dt); }, "onFinishParticleEffect", kCelebration);
    // The hidden eye fails the test above from the next frame on, so the win is handled once.
    m_pEyeSprite->setVisible(false);
}

void LiquidFunScene::checkCollisionWithSaw() {
    for (engine::Sprite* saw : m_sprites) {
        if (saw->getTag() != World3Loader::kSaw || !saw->isVisible())
            continue;
        if (m_pEyeBody && m_pEyeSprite->isVisible() &&
            saw->boundingBox().intersectsRect(m_pEyeSprite->boundingBox()))
            loseTheEye("saw");
        // A blast that is still showing hides a saw it touches, and a hidden saw is skipped from
        // then on.
        for (engine::Sprite* blast : m_blastSprites)
            if (blast->isVisible() && blast->boundingBox().intersectsRect(saw->boundingBox()))
                saw->setVisible(false);
    }
}

void LiquidFunScene::onFinishParticleEffect(float) {
    // Also unschedules this callback, which would otherwise repeat every 5 seconds.
    CleanUp();
    engine::Director::getInstance()->replaceScene(SceneRouting::resultScene());
}

void LiquidFunScene::onClick(MyButton* button) {
    if (button->getTag() != kReplayButton)
        return;
    // Must come before scene(), which fills the shared singletons for the new level; afterwards it
    // would empty them again.
    CleanUp();
    engine::Director::getInstance()->replaceScene(LiquidFunScene::scene());
}

void LiquidFunScene::menuCloseCallback(engine::Ref*) {
    engine::Director::getInstance()->end();
    CleanUp();
}
