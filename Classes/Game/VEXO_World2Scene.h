#pragma once
// World 2 (creature Dizu): tentacles carry the eye. A tap opens a shell (a tentacle head) and a
// tentacle grows out of it 0.9 s later; the player drags its tip to the eye, which sticks to the
// segment next to the tip (the eye platform goes with the first catch); a tap on the head, or on
// the handle of a sliding head, lets the eye go. Electrified grass kills the eye, and so does
// falling below the screen; reaching Dizu wins. Teleports and launch platforms work as in World 1.
//
// Every object of the level is an object sprite tagged with its record's type; the sprite of record
// i is m_vItems[i]. The eye's tag becomes 2 once a tentacle has caught it and stays 2.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "Game/LevelLoader.h"
#include "Game/WorldFrame/HudButtons.h"
#include "MyButton.h"
#include "Screens/VEXO_GodModeLayer.h"
#include "Screens/VEXO_IGMLayer.h"
#include "engine/anim/ClipListener.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class TimeMode;
class CharacterNode;
class EyeAnimNode;
class TeleportAnimNode;
class TentacleHead;
class PowerUpButtonAnimNode;
class GodModeGlowAnimNode;

// Handles shared by the World 2 functions: the eye's body and the eye platform's sprite and body
// (each null once gone).
extern b2Body* ballPhysicsBody;
extern engine::Sprite* platformBodySpite;
extern b2Body* platformPhysicsBody;

class VEXO_World2Scene : public engine::Layer,
                         public MyButton::ButtonListener,
                         public engine::ClipListener,
                         public VEXO_IGMLayer::IGMListener,
                         public VEXO_GodModeLayer::GodeModeListener {
  public:
    enum HudTag { kPauseButton = HudButtons::kPause, kRestartButton = HudButtons::kRestart };
    enum LaunchState {
        kLaunchIdle = 0,
        kLaunchAiming = 1,
        kLaunchPowering = 2,
        kLaunchReady = 3,
        kLaunchRelease = 4
    };
    // The eye's tag while (and after) a tentacle holds it.
    static constexpr int kHeldEyeTag = 2;
    static constexpr unsigned kNoSound = static_cast<unsigned>(-1);

    static VEXO_World2Scene* layer;
    static VEXO_IGMLayer* igmLayer;
    static VEXO_GodModeLayer* godModeLayer_w2;
    static int m_nStarsCollected;

    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(VEXO_World2Scene)
    ~VEXO_World2Scene() override;

    // The build.
    bool init() override;
    void initAll();
    void loadAssets();
    void addBackground();
    void addParticleEffectForCharacter() {}
    void loadLevel();
    void addHUD();
    void CreateWalls();
    void initGodModeItems();
    void spawnEye();

    // The frame loop and the touches.
    void updateGameLoop(float dt);
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    bool isTouchedOnBallAttachedTentacles();
    void checkCollisonTentaclesWithBall();
    void processTouchForTentacles();
    void releaseTheBall(TentacleHead* head);
    void killBallOnGrassCollison();
    bool updateSwitchableTeleport(const engine::Point& point);

    // The launch from a moving platform.
    void processAngleAndPower(float dt);
    void startAngleMeter();
    void startPowerMeter();
    void releaseTheBall();
    void cleanupThePowerMeter();
    void resetPowerMeter();

    // Pause, god mode, back key, background.
    void onPause() override;
    void onResume() override;
    void onPauseGodMode() override;
    void onResumeGodMode() override;
    void onGodModeButtonClick(int type) override;
    void keyBackClicked() override;
    void pauseIt(engine::Ref* obj);
    void resumeIt(engine::Ref* obj);

    // Outcome.
    bool checkCollisionWithStars();
    bool checkCollisionWithTarget();
    void autoRestartGame();
    static void transitScene();
    void onFinishParticleEffect(float dt);
    void removeAll();
    void onClick(MyButton* button) override;
    void onIGMButtonClick(int type) override;

    int m_nObjectCount = 0;
    engine::Point m_touchBegin;
    engine::Point m_touchEnd;
    bool m_bTouchOnTentacleHead = false;
    // The current touch started a drag (so its touch-up ends it).
    bool m_bTouchDrags = false;
    engine::Sprite* m_pTutorialHead = nullptr;
    TimeMode* m_pTimeMode = nullptr;  // owned (retained)
    CharacterNode* m_pCharacterNode = nullptr;
    EyeAnimNode* m_pEyeAnim = nullptr;
    int m_nPanelState = 0;
    bool m_bGameOver = false;
    bool m_bLevelWon = false;  // the eye reached Dizu: the result screen follows
    bool m_bGodModeActive = false;
    MyButton* m_pPauseButton = nullptr;
    MyButton* m_pRestartButton = nullptr;
    std::vector<TeleportAnimNode*> m_vTeleports;
    LevelLoader* m_pLevelLoader = nullptr;  // owned
    engine::Size m_szWin;
    engine::Sprite* m_pBallSprite = nullptr;
    engine::Sprite* m_pCradleCollider = nullptr;
    engine::Sprite* m_pArrowHolder = nullptr;
    PowerUpButtonAnimNode* m_pPowerUpButton = nullptr;
    GodModeGlowAnimNode* m_pGodModeGlow = nullptr;
    engine::Sprite* m_pGodModeButtonArea = nullptr;
    std::vector<engine::Sprite*> m_vItems;
    unsigned m_nIdleSoundId = 0;
    unsigned m_nSadSoundId = 0;
    unsigned m_nHappySoundId = 0;
    unsigned m_nGodModeSoundId = kNoSound;
    int m_nLaunchState = kLaunchIdle;
    engine::Sprite* m_pArrow = nullptr;
    engine::Sprite* m_pPowerBar = nullptr;
    float m_fLaunchAngle = 0.0f;
    float m_fLaunchPower = 0.0f;
    engine::ProgressTimer* m_pPowerMeter = nullptr;

  private:
    void startTutorial();
    void updateTutorial();
    void catchTheEye(TentacleHead* head, b2Body* segment, engine::Node* tip);
    void removeEyePlatform();
    // The eye is lost (fallen, or killed by grass): Dizu cries and the attempt is over.
    void loseTheEye(const char* cause);
    void enableHudButtons(bool enabled);
    void activateTouch();
    void deactivateTouch();
};
