#pragma once
// World 1 (creature Zeve): builds one level from its file into sprites, bodies and animated actors,
// runs the frame loop (ropes by swipes, platforms and teleports by taps, the three-tap launch from
// cradles), decides the outcome and restarts itself after a loss.
//
// Every object of the level is an object sprite tagged with its record's type; the sprite of record
// i is m_vItems[i]. Most object sprites are invisible (opacity 0, not cascading): they carry the
// position, the bounding box of every hit test and the body, while an actor child shows the object.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "Game/LevelLoader.h"
#include "Game/WorldFrame/HudButtons.h"
#include "Game/WorldFrame/LevelPause.h"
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
class PowerUpButtonAnimNode;
class GodModeGlowAnimNode;

class VEXO_InGameScene : public engine::Layer,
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

    static VEXO_InGameScene* layer;
    static engine::Scene* currentScene;
    static VEXO_IGMLayer* igmLayer;
    static VEXO_GodModeLayer* godModeLayer;
    static int m_nStarsCollected;

    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(VEXO_InGameScene)
    ~VEXO_InGameScene() override;

    bool init() override;
    void initAll();
    void loadAssets();
    void addBackground();
    void loadLevel();
    void processTeleport();
    void pointTutorialHandAtSwitchableTeleport();
    void addHUD();
    void addPauseButton();
    void addRestartButton();
    void addMenuCloseButton() {}
    void addBoundary();
    void initGodModeItems();
    void spawnEye();
    void startGameLoop();
    void stopGameLoop();
    void activateTouch();
    void deactivateTouch();

    // The frame loop and the touches.
    void updateGameLoop(float dt);
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void processTouch();
    void resetTouch();
    void createRope();
    void checkTouchOnPlatform();
    bool updateSwitchableTeleport(const engine::Point& point);

    // The launch from a cradle.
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
    void closeGodModePanelForPause();
    bool starsLeft() const;  // a star of the level is still to be taken
    void pauseIt(engine::Ref* obj);
    void resumeIt(engine::Ref* obj);

    // Outcome.
    bool checkCollisionWithStars();
    bool checkCollisionWithTarget();
    bool checkCollisionWithSaw();
    void autoRestartGame();
    static void transitScene();
    void onFinishParticleEffect(float dt);
    void removeAll();
    void onClick(MyButton* button) override;
    void onIGMButtonClick(int type) override;

    int m_nObjectCount = 0;
    engine::Point m_touchEnd;
    engine::Point m_touchBegin;
    engine::Point m_tapBegin;
    TimeMode* m_pTimeMode = nullptr;  // owned (retained)
    CharacterNode* m_pCharacterNode = nullptr;
    EyeAnimNode* m_pEyeAnim = nullptr;
    int m_nPanelState = 0;
    bool m_bTouchPending = false;
    bool m_bGameOver = false;
    bool m_bLevelWon = false;  // the eye reached Zeve: the result screen follows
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
    bool m_bGodModeActive = false;
    engine::Sprite* m_pGodModeButtonArea = nullptr;
    b2Body* m_pEyeBody = nullptr;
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
    engine::Rect m_rcCradle;
    engine::Point m_ptCradle;
    engine::ProgressTimer* m_pPowerMeter = nullptr;

    static constexpr unsigned kNoSound = static_cast<unsigned>(-1);

  private:
    // The eye is lost (fallen, or killed): Zeve cries and the attempt is over. Logs the cause.
    void loseTheEye(const char* cause);
    // The HUD buttons and the touches, for pausing.
    LevelControls controls();
};
