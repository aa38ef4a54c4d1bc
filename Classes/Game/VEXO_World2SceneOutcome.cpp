// VEXO_World2Scene: stars, reaching Dizu, grass and falling out, the restart, the exits and the
// clean-up every exit runs.
#include <string>

#include "Game/CharacterNode.h"
#include "Game/Checks/CreatureReach.h"
#include "Game/Checks/FallOut.h"
#include "Game/Checks/LevelResult.h"
#include "Game/Checks/StarPickup.h"
#include "Game/FTUENode.h"
#include "Game/MyPhysics.h"
#include "Game/Saw.h"
#include "Game/TentacleHead.h"
#include "Game/TimeMode.h"
#include "Game/VEXO_World2Scene.h"
#include "SceneRouting.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Services/AchievementIds.h"
#include "Services/SocialPluginManager.h"
#include "Services/VEXO_AchievementManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/TransitionFade.h"

namespace {

// Decides how an attempt ends and takes the level down. The checks compare the eye's sprite with
// stars, creature and grass; a loss sets m_bGameOver, a win sets m_bLevelWon, and a hidden eye
// counts as out of play for stars and grass. Both outcomes leave time for the creature's reaction
// before the scene changes: 2 s after a win, 3.8 s once autoRestartGame() is called. Each exit
// runs removeAll() before it asks for the next scene, because the levels share the physics, the
// tentacle heads and the file-level pointers.
const char* const kResultTimer = "onFinishParticleEffect";
constexpr float kCelebrationSeconds = 2.0f;
constexpr float kCryingSeconds = 3.8f;
constexpr float kRestartFadeSeconds = 0.5f;
constexpr int kUprightGrass = 0;
constexpr int kSidewaysGrass = 90;

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

// Does nothing without an actor or its animation, so a level with no creature can still be lost or
// cleaned up.
void playLoop(AnimActorNode* actor, const char* section) {
    if (actor && actor->m_pAnim)
        actor->m_pAnim->playSection(section, true);
}

std::string levelLabel() {
    return "LEVEL_NO_" + std::to_string(VEXO_LevelSelectionScene::m_nCurrentLevelId);
}

// The area of a grass collider centred at p with size (w, h): upright, turned a quarter, or (any
// other angle) the empty rectangle at the origin.
engine::Rect grassArea(const engine::Point& p, const engine::Size& size, int angle) {
    // For a collider of 100 x 20 centred at (200, 300), angle 0 gives x 150 to 250 and y 290 to
    // 310.
    if (angle == kUprightGrass)
        return engine::Rect(p.x - size.width / 2.0f, p.y - size.height / 2.0f, size.width, size.height);
    // Width and height change places: the same collider at 90 gives x 190 to 210 and y 250 to 350.
    if (angle == kSidewaysGrass)
        return engine::Rect(p.x - size.height / 2.0f, p.y - size.width / 2.0f, size.height, size.width);
    return engine::Rect(0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

// Marks the loss but does not start the restart; autoRestartGame() does that. The crying sound
// loops until removeAll() stops all effects.
void VEXO_World2Scene::loseTheEye(const char* cause) {
    engine::log("Eye lost: %s", cause);
    playLoop(m_pCharacterNode, "Dizu_Cry");
    audio()->stopEffect(m_nIdleSoundId);
    m_nSadSoundId = audio()->playEffect("Common/Sound/sfx/Dizu_Sad.wav", true);
    m_bGameOver = true;
    VEXO_AchievementManager::getInstance()->updateAcheivement(ACH_ALL_IS_LOST);
}

bool VEXO_World2Scene::checkCollisionWithStars() {
    if (!m_pBallSprite)
        return false;
    // m_bGameOver keeps an eye that stays below the screen from being lost again on later calls,
    // and an eye already killed by grass from being lost a second time.
    if (!m_bGameOver && hasFallenOut(m_pBallSprite))
        loseTheEye("fell out");
    // Only the eye in play takes stars (not one hidden by a win or a kill).
    if (!m_pBallSprite->isVisible())
        return false;
    // The result is true when at least one star was taken in this call. The callback raises the
    // static count, which checkCollisionWithTarget() stores on a win.
    return takeStars(m_vItems, LevelLoader::kStar, m_pBallSprite, [] {
               m_nStarsCollected += 1;
               engine::log("Star taken (%d this attempt)", m_nStarsCollected);
               VEXO_AchievementManager::getInstance()->updateW2StarAchievement();
           }) > 0;
}

bool VEXO_World2Scene::checkCollisionWithTarget() {
    if (!m_pBallSprite || !reachedCreature(m_vItems, LevelLoader::kCharacter, m_pBallSprite))
        return false;
    m_bLevelWon = true;
    FTUENode::onLevelWon();
    // Stored at once, while the timer still exists and before the next level's initAll() sets the
    // star count back to zero.
    const int secondsLeft = storeLevelResult(m_pTimeMode, m_nStarsCollected);
    // A scheduled callback repeats at its interval, as the game loop does. This one ends after its
    // first run because removeAll() unschedules the same key.
    schedule([this](float dt) { onFinishParticleEffect(dt); }, kResultTimer, kCelebrationSeconds);
    // The body stays in the world; hiding the sprite is what tells the star and grass checks that
    // the eye is out of play.
    m_pBallSprite->setVisible(false);
    playLoop(m_pCharacterNode, "Dizu_Happy");
    audio()->stopEffect(m_nIdleSoundId);
    audio()->stopEffect(m_nSadSoundId);
    m_nHappySoundId = audio()->playEffect("Common/Sound/sfx/Dizu_Happy.wav", true);
    engine::log("Level %d won: %d stars, %d s left", LevelLoader::m_nCurrLevel, m_nStarsCollected,
                secondsLeft);
    return true;
}

// Destroys a Box2D body, which is not allowed while the world is stepping, so this must be called
// between steps and not from a contact callback.
void VEXO_World2Scene::killBallOnGrassCollison() {
    // Once the eye has no body (killed) or is hidden (it reached Dizu) the grass has nothing to do.
    if (!m_pBallSprite || !ballPhysicsBody || !m_pBallSprite->isVisible())
        return;
    const int count = std::min(m_nObjectCount, static_cast<int>(m_vItems.size()));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* grass = m_vItems[static_cast<size_t>(i)];
        if (grass->getTag() != LevelLoader::kGrassLarge && grass->getTag() != LevelLoader::kGrassSmall)
            continue;
        // The collider child carries the record's index as its tag, so the same i finds the
        // sprite, its collider and its angle.
        engine::Node* collider = grass->getChildByTag(i);
        if (!collider)
            continue;
        const int angle = LevelLoader::moduleData[static_cast<size_t>(i)].m_nAngle;
        const engine::Rect area =
            grassArea(grass->convertToWorldSpace(collider->getPosition()), collider->getContentSize(), angle);
        if (!area.intersectsRect(m_pBallSprite->boundingBox()))
            continue;
        // DestroyBody() also deletes the joints attached to the body, so the heads let go first,
        // while the eye's body still exists.
        for (TentacleHead* head : TentacleHead::tentacleHeadList) {
            if (head->holdsEye())
                releaseTheBall(head);
        }
        if (b2World* world = MyPhysics::getInstance()->getMyWorld())
            world->DestroyBody(ballPhysicsBody);
        // The pointer is shared with the other World 2 functions and would dangle. Null also makes
        // the next call return at the top, so the eye is killed once.
        ballPhysicsBody = nullptr;
        m_pBallSprite->setVisible(false);
        audio()->playEffect("Common/Sound/sfx/sfx_electrified_grass_kill_sound.wav");
        loseTheEye("grass");
        VEXO_AchievementManager::getInstance()->updateAcheivement(ACH_DEADLY_DISPATCHER);
        return;
    }
}

void VEXO_World2Scene::autoRestartGame() {
    if (m_pBallSprite)
        m_pBallSprite->setVisible(false);
    engine::log("Level %d lost", LevelLoader::m_nCurrLevel);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kCryingSeconds), engine::CallFunc::create([this] {
                                     // The clean-up must come first: transitScene() builds the new
                                     // level at once, and a later removeAll() would destroy the
                                     // physics and heads that level has just set up.
                                     removeAll();
                                     transitScene();
                                 })));
}

// The argument is evaluated first, so the whole new level is built before the fade begins. Being
// static, it needs nothing from the layer that was just emptied.
void VEXO_World2Scene::transitScene() {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kRestartFadeSeconds, VEXO_World2Scene::scene()));
}

void VEXO_World2Scene::onFinishParticleEffect(float) {
    removeAll();
    engine::Director::getInstance()->replaceScene(SceneRouting::resultScene());
}

void VEXO_World2Scene::onClick(MyButton* button) {
    audio()->playEffect("Common/Sound/sfx/Button.wav");
    if (button->getTag() == kPauseButton) {
        onPause();
    } else if (button->getTag() == kRestartButton) {
        SocialPluginManager::logEvent("QUIBS_MENU", "RESTART_CLICK", levelLabel());
        // The button is a child of this layer and may be gone after this call, so its tag is read
        // beforehand. Unlike a loss, this restart has no fade.
        removeAll();
        engine::Director::getInstance()->replaceScene(VEXO_World2Scene::scene());
    }
}

void VEXO_World2Scene::onIGMButtonClick(int type) {
    if (type == VEXO_IGMLayer::kLevelSelect) {
        SocialPluginManager::logEvent("QUIBS_MENU", "IGM_LEVEL_SELECT_CLICK",
                                      "World_2_In Game Menu Level Select");
        // Leaves the paused state while the level's objects are still there; after removeAll()
        // most member pointers are null. Types other than the two handled here are ignored.
        onResume();
        removeAll();
        audio()->stopBackgroundMusic();
        engine::Director::getInstance()->replaceScene(SceneRouting::levelMenuScene());
    } else if (type == VEXO_IGMLayer::kMainMenu) {
        SocialPluginManager::logEvent("QUIBS_MENU", "IGM_QUIT_TO_MAIN_MENU_WORLD_2", levelLabel());
        onResume();
        removeAll();
        audio()->stopBackgroundMusic();
        engine::Director::getInstance()->replaceScene(SceneRouting::mainMenuScene());
    }
}

// Takes the level down while the layer itself lives on until its scene is replaced. Timers,
// actions and observers stop first, so none of them can run against objects that are already gone.
void VEXO_World2Scene::removeAll() {
    setKeypadEnabled(false);
    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    notifications->removeObserver(this, "APP_IN_BACKGROUND");
    notifications->removeObserver(this, "APP_IN_FOREGROUND");
    // Comes before the children are removed and the launch pointers are nulled, while the meter's
    // nodes can still be reached.
    cleanupThePowerMeter();
    unschedule(kResultTimer);
    unschedule("updateGameLoop");
    unscheduleAllSelectors();
    stopAllActions();
    audio()->stopAllEffects();
    // These vectors hold plain pointers to children, so they are emptied before the children are
    // removed.
    m_vItems.clear();
    m_vTeleports.clear();
    removeAllChildrenWithCleanup(true);
    deactivateTouch();
    MyPhysics::destroyInstance();
    FTUENode::destroyInstance();
    if (m_pTimeMode) {
        m_pTimeMode->release();
        // Null tells the destructor that this reference has been given back.
        m_pTimeMode = nullptr;
    }
    delete m_pLevelLoader;
    m_pLevelLoader = nullptr;
    Saw::destroyInstance();
    // The bodies went with the physics and the sprite with the children, so the shared pointers
    // must not keep their addresses.
    platformBodySpite = nullptr;
    platformPhysicsBody = nullptr;
    ballPhysicsBody = nullptr;
    TentacleHead::release();
    m_pBallSprite = nullptr;
    m_pEyeAnim = nullptr;
    m_pCharacterNode = nullptr;
    m_pArrow = nullptr;
    m_pPowerBar = nullptr;
    m_pPowerMeter = nullptr;
    m_pArrowHolder = nullptr;
    m_pCradleCollider = nullptr;
    m_pGodModeGlow = nullptr;
    m_pPowerUpButton = nullptr;
    m_pGodModeButtonArea = nullptr;
    m_pPauseButton = nullptr;
    m_pRestartButton = nullptr;
    m_pTutorialHead = nullptr;
    // layer itself stays set, so the destructor can still recognise this scene as the current one
    // if no new level has replaced it.
    if (layer == this) {
        igmLayer = nullptr;
        godModeLayer_w2 = nullptr;
    }
}
