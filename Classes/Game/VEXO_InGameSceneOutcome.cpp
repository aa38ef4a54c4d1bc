// VEXO_InGameScene: stars, reaching Zeve, saws and deadly bars, falling out, the restart, the exits
// and the clean-up every exit runs.
#include <string>

#include "Game/CharacterNode.h"
#include "Game/Checks/CreatureReach.h"
#include "Game/Checks/DeadlyContact.h"
#include "Game/Checks/FallOut.h"
#include "Game/Checks/LevelResult.h"
#include "Game/Checks/StarPickup.h"
#include "Game/FTUENode.h"
#include "Game/FeedbackBurst.h"
#include "Game/MyPhysics.h"
#include "Game/SawAnimNode.h"
#include "Game/TimeMode.h"
#include "Game/VEXO_InGameScene.h"
#include "SceneRouting.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Services/AchievementIds.h"
#include "Services/SocialPluginManager.h"
#include "Services/VEXO_AchievementManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/ClipCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TransitionFade.h"

namespace {

const char* const kResultTimer = "onFinishParticleEffect";
const char* const kSawSound = "Common/Sound/sfx/sfx_saw_character_sound.wav";
const char* const kRopeSnapSound = "Common/Sound/sfx/Rope_Snap.wav";
constexpr float kCelebrationSeconds = 2.0f;
constexpr float kCryingSeconds = 3.8f;
constexpr float kRestartFadeSeconds = 0.5f;

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

void playOnce(AnimActorNode* actor, const char* section) {
    if (actor && actor->m_pAnim)
        actor->m_pAnim->playSection(section, false);
}

void playLoop(AnimActorNode* actor, const char* section) {
    if (actor && actor->m_pAnim)
        actor->m_pAnim->playSection(section, true);
}

std::string levelLabel() {
    return "LEVEL_NO_" + std::to_string(VEXO_LevelSelectionScene::m_nCurrentLevelId);
}

}  // namespace

// Ends the attempt without restarting it: m_bGameOver makes updateGameLoop call autoRestartGame at
// the end of this frame and return at once on later frames. Callers test m_bGameOver first, so a
// loss is counted once.
void VEXO_InGameScene::loseTheEye(const char* cause) {
    engine::log("Eye lost: %s", cause);
    playLoop(m_pCharacterNode, "Zeve_Cry");
    audio()->stopEffect(m_nIdleSoundId);
    m_nSadSoundId = audio()->playEffect("Common/Sound/sfx/Zeve_Sad.wav", true);
    VEXO_AchievementManager::getInstance()->updateAcheivement(ACH_CUDDLY_CRY);
    m_bGameOver = true;
}

bool VEXO_InGameScene::checkCollisionWithStars() {
    if (!m_pBallSprite)
        return false;
    // The fall is tested before the saws in each frame, so killsTheEye finds m_bGameOver set and
    // does not count a second loss.
    if (!m_bGameOver && hasFallenOut(m_pBallSprite))
        loseTheEye("fell out");
    return takeStars(m_vItems, LevelLoader::kStar, m_pBallSprite, [this] {
               const bool first = m_nStarsCollected == 0;
               m_nStarsCollected += 1;
               // The first star moves the tutorial on from step 2. The test after it reads cntr1_1
               // afresh, so it sees any step playNext1_1 has just moved to.
               if (first && FTUENode::isFTUEMode1_1 && FTUENode::cntr1_1 == 2)
                   FTUENode::getInstance()->playNext1_1();
               // "Collect the stars" and its swipe go once the last one is taken.
               if (FTUENode::isFTUEMode1_1 && FTUENode::cntr1_1 == 3 && !starsLeft())
                   FTUENode::getInstance()->hideHandAndHint();
               VEXO_AchievementManager::getInstance()->updateW1StarAchievement();
           }) > 0;
}

// Visibility decides, so a star has to be hidden when it is taken; its sprite may stay in
// m_vItems.
bool VEXO_InGameScene::starsLeft() const {
    for (const engine::Sprite* item : m_vItems) {
        if (item->getTag() == LevelLoader::kStar && item->isVisible())
            return true;
    }
    return false;
}

bool VEXO_InGameScene::checkCollisionWithTarget() {
    if (!m_pBallSprite || !reachedCreature(m_vItems, LevelLoader::kCharacter, m_pBallSprite))
        return false;
    // m_bGameOver stays false after a win, so the frame loop keeps running during the celebration;
    // this flag is what tells the power-up check that the level is decided.
    m_bLevelWon = true;
    FTUENode::onLevelWon();
    // The result scene follows after 2 seconds. onFinishParticleEffect runs removeAll, which
    // cancels this key, so the timer does not repeat.
    schedule([this](float dt) { onFinishParticleEffect(dt); }, kResultTimer, kCelebrationSeconds);
    // The result is stored now, because removeAll releases the timer and clears m_pTimeMode before
    // the result scene is opened.
    const int secondsLeft = storeLevelResult(m_pTimeMode, m_nStarsCollected);
    m_pBallSprite->setVisible(false);
    playLoop(m_pCharacterNode, "Zeve_Happy");
    audio()->stopEffect(m_nIdleSoundId);
    m_nHappySoundId = audio()->playEffect("Common/Sound/sfx/Zeve_Happy.wav", true);
    engine::log("Level %d won: %d stars, %d s left", LevelLoader::m_nCurrLevel, m_nStarsCollected,
                secondsLeft);
    return true;
}

bool VEXO_InGameScene::checkCollisionWithSaw() {
    if (!m_pBallSprite)
        return false;
    DeadlyContact contact;
    contact.isDeadly = [](int tag) { return tag == LevelLoader::kSaw || tag == LevelLoader::kDeadlyBars; };
    contact.killsTheEye = [this](engine::Sprite* item) {
        if (m_bGameOver)
            return;  // already lost this frame (fell out): lost once only
        const bool saw = item->getTag() == LevelLoader::kSaw;
        if (saw) {
            // static_cast checks nothing, so the user data is read as a SawAnimNode only after the
            // tag has shown the item to be a saw.
            playOnce(static_cast<SawAnimNode*>(item->getUserData()), "Saw_Anim");
            audio()->playEffect(kSawSound);
            audio()->playEffect("Common/Sound/sfx/sfx_saw_character_killing_sound.wav");
        }
        // Box2D forbids destroying a body during a step. This runs after updatePhysics in the
        // frame, outside the step, and also removes the fixtures and joints attached to the body.
        if (m_pEyeBody && MyPhysics::myPhysics && MyPhysics::myPhysics->getMyWorld())
            MyPhysics::myPhysics->getMyWorld()->DestroyBody(m_pEyeBody);
        // releaseTheBall and startAngleMeter test this pointer, so a launch under way when the eye
        // dies does not touch the destroyed body.
        m_pEyeBody = nullptr;
        m_pBallSprite->setVisible(false);
        loseTheEye(saw ? "saw" : "deadly bar");
        if (!saw)
            audio()->playEffect("Common/Sound/sfx/sfx_electrified_grass_kill_sound.wav");
    };
    contact.cutsTheRope = [](engine::Sprite* item) {
        if (item->getTag() == LevelLoader::kSaw)
            playOnce(static_cast<SawAnimNode*>(item->getUserData()), "Saw_Anim");
        audio()->playEffect(kSawSound);
        const engine::Rect box = item->boundingBox();
        FeedbackBurst::burst(item->getParent(), engine::Point(box.getMidX(), box.getMidY()),
                             FeedbackBurst::kRopeColour);
        audio()->playEffect(kRopeSnapSound);
    };
    return checkDeadlyContact(m_vItems, m_pBallSprite, contact);
}

// updateGameLoop reaches this once for a loss. The wait lets the crying play for 3.8 seconds while
// the frame loop already returns early.
void VEXO_InGameScene::autoRestartGame() {
    if (m_pBallSprite)
        m_pBallSprite->setVisible(false);
    engine::log("Level %d lost", LevelLoader::m_nCurrLevel);
    // The wait is an action on this layer, so pressing restart in the meantime cancels it through
    // stopAllActions in removeAll and the level is not built twice.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kCryingSeconds), engine::CallFunc::create([this] {
                                     // removeAll has to come first: it destroys the physics and
                                     // tutorial singletons, and run after scene() it would destroy
                                     // those of the new level.
                                     removeAll();
                                     transitScene();
                                 })));
}

void VEXO_InGameScene::transitScene() {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kRestartFadeSeconds, VEXO_InGameScene::scene()));
}

void VEXO_InGameScene::onFinishParticleEffect(float) {
    removeAll();
    engine::Director::getInstance()->replaceScene(SceneRouting::resultScene());
}

void VEXO_InGameScene::onClick(MyButton* button) {
    audio()->playEffect("Common/Sound/sfx/Button.wav");
    if (button->getTag() == kPauseButton) {
        onPause();
    } else if (button->getTag() == kRestartButton) {
        SocialPluginManager::logEvent("QUIBS_MENU", "RESTART_CLICK", levelLabel());
        removeAll();
        engine::Director::getInstance()->replaceScene(VEXO_InGameScene::scene());
    }
}

void VEXO_InGameScene::onIGMButtonClick(int type) {
    if (type == VEXO_IGMLayer::kLevelSelect) {
        SocialPluginManager::logEvent("QUIBS_MENU", "IGM_LEVEL_SELECT_CLICK",
                                      "World_1_In Game Menu Level Select");
        // Resumed first, because resumeFrom is given igmLayer and the HUD buttons, and removeAll
        // sets them to null.
        onResume();
        removeAll();
        audio()->stopBackgroundMusic();
        engine::Director::getInstance()->replaceScene(SceneRouting::levelMenuScene());
    } else if (type == VEXO_IGMLayer::kMainMenu) {
        SocialPluginManager::logEvent("QUIBS_MENU", "IGM_QUIT_TO_MAIN_MENU_WORLD_1", levelLabel());
        onResume();
        removeAll();
        audio()->stopBackgroundMusic();
        engine::Director::getInstance()->replaceScene(SceneRouting::mainMenuScene());
    }
}

// The sources of callbacks (observers, touches, timers, actions) go first, then the children, then
// the singletons, and the pointers into them are cleared after that. The cleared members let the
// destructor run later without freeing anything twice.
void VEXO_InGameScene::removeAll() {
    setKeypadEnabled(false);
    audio()->stopAllEffects();
    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    notifications->removeObserver(this, "APP_IN_BACKGROUND");
    notifications->removeObserver(this, "APP_IN_FOREGROUND");
    m_vItems.clear();
    m_vTeleports.clear();
    deactivateTouch();
    audio()->stopAllEffects();
    unschedule(kResultTimer);
    stopGameLoop();
    // Also catches the meter tick when the level is left during a launch.
    unscheduleAllSelectors();
    // Ends a waiting restart and the delayed resetPowerMeter, both of which capture this.
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    // The bodies go with the physics instance, so m_pEyeBody must not be used between here and its
    // clearing below.
    MyPhysics::destroyInstance();
    FTUENode::destroyInstance();
    delete m_pLevelLoader;
    m_pLevelLoader = nullptr;
    m_pBallSprite = nullptr;
    m_pEyeBody = nullptr;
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
    if (m_pTimeMode) {
        m_pTimeMode->release();
        m_pTimeMode = nullptr;
    }
    // The overlays went with the children.
    if (layer == this) {
        igmLayer = nullptr;
        godModeLayer = nullptr;
    }
    engine::ClipCache::getInstance()->unloadClip(
        engine::FileUtils::getInstance().fullPathForFilename("Common/SWF_Anim/Anim_VEXO/ZIDA.sam"));
}
