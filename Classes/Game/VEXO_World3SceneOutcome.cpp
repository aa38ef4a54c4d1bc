// VEXO_World3Scene: reaching Rudo, saws, falling out, the restart, pause and god mode, the buttons
// and the clean-up every exit runs.
#include <string>

#include "Game/CharacterNode.h"
#include "Game/Checks/CreatureReach.h"
#include "Game/Checks/DeadlyContact.h"
#include "Game/Checks/LevelResult.h"
#include "Game/FTUENode.h"
#include "Game/GodModeGlowAnimNode.h"
#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/Saw.h"
#include "Game/TimeMode.h"
#include "Game/VEXO_World3Scene.h"
#include "Game/World3Loader.h"
#include "Game/WorldFrame/GodModeShop.h"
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

// Key of the timer between a win and the result screen. checkCollisionWithTarget starts it and
// CleanUp cancels it, so both must use the same string.
const char* const kResultTimer = "onFinishParticleEffect";
constexpr float kCelebrationSeconds = 2.0f;
constexpr float kCryingSeconds = 3.8f;
constexpr float kRestartFadeSeconds = 0.5f;

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

engine::Director* director() {
    return engine::Director::getInstance();
}

// A missing actor or animation is skipped, so winning and losing work even when m_pCharacterNode
// is null.
void playLoop(AnimActorNode* actor, const char* section) {
    if (actor && actor->m_pAnim)
        actor->m_pAnim->playSection(section, true);
}

// A current level id of 45 gives "LEVEL_NO_45".
std::string levelLabel() {
    return "LEVEL_NO_" + std::to_string(VEXO_LevelSelectionScene::m_nCurrentLevelId);
}

}  // namespace

// Both ways of losing end here: Update calls it for a fall, checkCollisionWithSaw for a deadly
// contact. It does not restart anything itself; it sets m_bGameOver, which Update reads at the end
// of the same frame to call autoRestartGame. The eye's body is left alone, so a fallen eye keeps
// its body until CleanUp.
void VEXO_World3Scene::loseTheEye(const char* cause) {
    engine::log("Eye lost: %s", cause);
    playLoop(m_pCharacterNode, "Rudo_Cry");
    audio()->stopEffect(m_nIdleSoundId);
    // The crying loops, so it goes on through the wait before the restart until CleanUp stops all
    // effects.
    m_nSadSoundId = audio()->playEffect("Common/Sound/sfx/Rudo_Sad.wav", true);
    m_bGameOver = true;
    VEXO_AchievementManager::getInstance()->updateAcheivement(ACH_BOOHOO_BABY);
}

void VEXO_World3Scene::checkCollisionWithTarget() {
    if (!BallSprite || !reachedCreature(m_sprites, World3Loader::kCharacter, BallSprite))
        return;
    // The result is stored now, while m_pTimeMode still exists: CleanUp releases it before the
    // result screen is opened.
    const int secondsLeft = storeLevelResult(m_pTimeMode, m_nStarsCollected);
    FTUENode::onLevelWon();
    // This timer repeats every two seconds by itself. It fires once only because
    // onFinishParticleEffect runs CleanUp, which unschedules it.
    schedule([this](float dt) { onFinishParticleEffect(dt); }, kResultTimer, kCelebrationSeconds);
    BallSprite->setVisible(false);
    audio()->stopEffect(m_nIdleSoundId);
    playLoop(m_pCharacterNode, "Rudo_Happy");
    audio()->playEffect("Common/Sound/sfx/Rudo_Happy.wav");
    engine::log("Level %d won: %d stars, %d s left", LevelLoader::m_nCurrLevel, m_nStarsCollected,
                secondsLeft);
}

void VEXO_World3Scene::checkCollisionWithSaw() {
    // An eye already lost (fallen in this frame) is not lost again.
    if (!BallSprite || m_bGameOver)
        return;
    // checkDeadlyContact does the searching; this struct supplies the two decisions, which tags
    // kill and what happens to the eye then.
    DeadlyContact saws;
    saws.isDeadly = [](int tag) { return tag == World3Loader::kSaw || tag == World3Loader::kIcefall; };
    saws.killsTheEye = [this](engine::Sprite*) {
        // Box2D does not allow a body to be destroyed during a world step. This runs from Update
        // after updatePhysics has returned, so the world is free to drop it.
        if (ballPhyBody && MyPhysics::myPhysics && MyPhysics::myPhysics->getMyWorld())
            MyPhysics::myPhysics->getMyWorld()->DestroyBody(ballPhyBody);
        // The null pointer tells the launch methods that there is nothing to push, and keeps
        // CleanUp from destroying the same body twice.
        ballPhyBody = nullptr;
        BallSprite->setVisible(false);
        audio()->playEffect("Common/Sound/sfx/sfx_saw_character_killing_sound.wav");
        loseTheEye("saw");
    };
    checkDeadlyContact(m_sprites, BallSprite, saws);
}

// Runs once per lost level, because Update returns at its top from the next frame on while
// m_bGameOver is set. The wait of 3.8 seconds leaves time for the crying animation.
void VEXO_World3Scene::autoRestartGame() {
    if (BallSprite)
        BallSprite->setVisible(false);
    engine::log("Level %d lost", LevelLoader::m_nCurrLevel);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kCryingSeconds), engine::CallFunc::create([this] {
                                     // The clean-up comes before the new scene is built, since it
                                     // destroys single instances such as MyPhysics that the next
                                     // level needs for itself.
                                     CleanUp();
                                     transitScene();
                                 })));
}

void VEXO_World3Scene::transitScene() {
    director()->replaceScene(engine::TransitionFade::create(kRestartFadeSeconds, VEXO_World3Scene::scene()));
}

void VEXO_World3Scene::onFinishParticleEffect(float) {
    CleanUp();
    director()->replaceScene(SceneRouting::resultScene());
}

// Either button may be null, as both are after CleanUp.
void VEXO_World3Scene::enableHudButtons(bool enabled) {
    if (m_pPauseButton)
        m_pPauseButton->setEnabled(enabled);
    if (m_pRestartButton)
        m_pRestartButton->setEnabled(enabled);
}

void VEXO_World3Scene::pauseIt(engine::Ref*) {
    onPause();
}

void VEXO_World3Scene::resumeIt(engine::Ref*) {
    audio()->pauseBackgroundMusic();
    audio()->pauseAllEffects();
}

// Stopping the director halts the scene's timers and actions, so the frame and the meters stand
// still until onResume. The buttons and the touches are switched off as well, because input could
// still arrive while the menu is up.
void VEXO_World3Scene::onPause() {
    director()->pause();
    enableHudButtons(false);
    deactivateTouch();
    audio()->pauseBackgroundMusic();
    audio()->pauseAllEffects();
    if (igmLayer)
        igmLayer->setVisible(true);
}

void VEXO_World3Scene::onResume() {
    activateTouch();
    enableHudButtons(true);
    director()->resume();
    audio()->resumeBackgroundMusic();
    audio()->resumeAllEffects();
    if (igmLayer)
        igmLayer->setVisible(false);
}

// The caller sets m_nPanelState to 1 after this, which is how keyBackClicked tells this pause from
// the menu's. Unlike onPause, it lets the background music play on.
void VEXO_World3Scene::onPauseGodMode() {
    director()->pause();
    enableHudButtons(false);
    audio()->pauseAllEffects();
    if (godModeLayer_w3)
        godModeLayer_w3->setVisible(true);
    deactivateTouch();
}

void VEXO_World3Scene::onResumeGodMode() {
    if (godModeLayer_w3)
        godModeLayer_w3->setVisible(false);
    enableHudButtons(true);
    director()->resume();
    audio()->resumeBackgroundMusic();
    audio()->resumeAllEffects();
    activateTouch();
}

// Closing and a successful activation both resume the game and set m_nPanelState back to 0. Buying
// leaves the panel open and the game paused, so the player can activate afterwards.
void VEXO_World3Scene::onGodModeButtonClick(int type) {
    switch (type) {
        case VEXO_GodModeLayer::kClose:
            onResumeGodMode();
            m_nPanelState = 0;
            break;
        case VEXO_GodModeLayer::kActivate:
            // When the power-up cannot be used, the panel stays open and nothing else changes.
            if (!GodModeShop::usePowerUp(godModeLayer_w3))
                break;
            // From here on Update skips checkCollisionWithSaw. Falling out of the level still
            // loses the eye.
            m_bGodModeActive = true;
            onResumeGodMode();
            m_nPanelState = 0;
            if (m_pGodModeGlow)
                m_pGodModeGlow->setVisible(true);
            m_nGodModeSoundId = audio()->playEffect("Common/Sound/sfx/GodMode.ogg", true);
            break;
        case VEXO_GodModeLayer::kBuy:
            GodModeShop::buyPowerUp(godModeLayer_w3);
            break;
        default:
            break;
    }
}

void VEXO_World3Scene::keyBackClicked() {
    // The panel must be tested first: the director is paused in this state too, and onResume would
    // restart the game with the god mode panel still showing.
    if (m_nPanelState == 1) {
        onResumeGodMode();
        m_nPanelState = 0;
    } else if (director()->isPaused()) {
        onResume();
    } else {
        onPause();
    }
}

void VEXO_World3Scene::onClick(MyButton* button) {
    audio()->playEffect("Common/Sound/sfx/Button.wav");
    switch (button->getTag()) {
        case kPauseButton:
            onPause();
            break;
        case kRestartButton:
            SocialPluginManager::logEvent("QUIBS_MENU", "RESTART_CLICK", levelLabel());
            // Nothing may use the button after this call, since CleanUp removes all children of
            // the scene. Its tag has already been read by the switch.
            CleanUp();
            director()->replaceScene(VEXO_World3Scene::scene());
            break;
        case kMenuButton:
            CleanUp();
            director()->replaceScene(SceneRouting::mainMenuScene());
            break;
        default:
            break;
    }
}

// Both choices leave a paused game, so each resumes first; otherwise the director would still be
// paused when the next scene starts. CleanUp then turns off the touches that onResume has just
// turned on. The music is stopped separately because CleanUp stops only effects.
void VEXO_World3Scene::onIGMButtonClick(int type) {
    if (type == VEXO_IGMLayer::kLevelSelect) {
        SocialPluginManager::logEvent("QUIBS_MENU", "IGM_LEVEL_SELECT_CLICK",
                                      "World_3_In Game Menu Level Select");
        onResume();
        CleanUp();
        audio()->stopBackgroundMusic();
        director()->replaceScene(SceneRouting::levelMenuScene());
    } else if (type == VEXO_IGMLayer::kMainMenu) {
        SocialPluginManager::logEvent("QUIBS_MENU", "IGM_QUIT_TO_MAIN_MENU_WORLD_3", levelLabel());
        onResume();
        CleanUp();
        audio()->stopBackgroundMusic();
        director()->replaceScene(SceneRouting::mainMenuScene());
    }
}

// Every way out of the scene calls this before replaceScene. It first cuts off input and
// notifications, then timers, actions and children, and last the physics and the pointers, so that
// no callback finds a half-dismantled level.
void VEXO_World3Scene::CleanUp() {
    setKeypadEnabled(false);
    setAccelerometerEnabled(false);
    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    notifications->removeObserver(this, "APP_IN_BACKGROUND");
    notifications->removeObserver(this, "APP_IN_FOREGROUND");
    // This queues an action that would reset the launch state two seconds later. stopAllActions
    // below drops it, so it has to stay after this call.
    cleanupThePowerMeter();
    deactivateTouch();
    unschedule("Update");
    unschedule(kResultTimer);
    unscheduleAllSelectors();
    audio()->stopAllEffects();
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    if (m_pTimeMode) {
        m_pTimeMode->release();
        m_pTimeMode = nullptr;
    }
    Saw::destroyInstance();
    m_sprites.clear();
    delete m_pLoader;
    m_pLoader = nullptr;
    // The body goes back to its world while that world still exists, so this must precede
    // MyPhysics::destroyInstance. After a saw contact the pointer is already null and the step is
    // skipped.
    if (ballPhyBody && MyPhysics::myPhysics && MyPhysics::myPhysics->getMyWorld())
        MyPhysics::myPhysics->getMyWorld()->DestroyBody(ballPhyBody);
    ballPhyBody = nullptr;
    MyPhysics::destroyInstance();
    objectsSz = 0;
    FTUENode::destroyInstance();
    // The pointers from here on would otherwise keep naming nodes and bodies that the steps above
    // have let go.
    BallSprite = nullptr;
    pLineSprite = nullptr;
    m_pEyeAnim = nullptr;
    m_pCharacterNode = nullptr;
    m_pArrowHolder = nullptr;
    m_pCradleCollider = nullptr;
    m_pRotPlatformBody = nullptr;
    m_pGodModeGlow = nullptr;
    m_pPowerUpButton = nullptr;
    m_pGodModeButtonArea = nullptr;
    m_pPauseButton = nullptr;
    m_pRestartButton = nullptr;
    // The two panels are forgotten only while layer still names this scene, so a scene that is no
    // longer the current one leaves them alone.
    if (layer == this) {
        igmLayer = nullptr;
        godModeLayer_w3 = nullptr;
    }
}
