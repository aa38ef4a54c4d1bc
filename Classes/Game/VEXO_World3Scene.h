#pragma once
// World 3 (creature Rudo): the eye is flicked off its platform, relaunched from moving platforms
// with the angle and power meters, and brought to Rudo past saws, obstacles and rotating platforms
// that turn with the device's tilt. Built like World 1's scene: record i of the level is sprite i
// (m_sprites), tagged with the record's type; most object sprites are invisible carriers of a box,
// a body and a visible actor child.
#include <box2d/box2d.h>

#include <string>
#include <vector>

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
class PowerUpButtonAnimNode;
class GodModeGlowAnimNode;
class World3Loader;

class VEXO_World3Scene : public engine::Layer,
                         public MyButton::ButtonListener,
                         public engine::ClipListener,
                         public VEXO_IGMLayer::IGMListener,
                         public VEXO_GodModeLayer::GodeModeListener {
  public:
    enum HudTag { kPauseButton = HudButtons::kPause, kRestartButton = HudButtons::kRestart, kMenuButton = 3 };

    // The running scene and its overlays.
    static VEXO_World3Scene* layer;
    static VEXO_IGMLayer* igmLayer;
    static VEXO_GodModeLayer* godModeLayer_w3;
    // What the touches, the tilt and the frame share.
    static engine::Sprite* BallSprite;
    static b2Body* ballPhyBody;  // null after a saw kill
    static int objectsSz;
    static bool BallTouched;
    static engine::Point touchStart;
    static engine::Sprite* pLineSprite;  // the flick's aiming arrow
    static double accelval;              // the tilt: minus the x acceleration, in g
    static engine::Size size;

    static engine::Scene* scene();
    // A fade of 0.5 s into a fresh copy of the level (the automatic restart).
    static void transitScene();
    ENGINE_CREATE_FUNC(VEXO_World3Scene)
    ~VEXO_World3Scene() override;

    bool init() override;
    void initializeAllAssets();
    void addHUD();
    void addPauseButton();
    void addRestartButton();
    void addMenuCloseButton() {}
    void initGodModeItems();
    void activateTouch();
    void deactivateTouch();
    void spawnEye();
    void CleanUp();

    // Touches, tilt, frame.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void didAccelerate(const engine::Acceleration& acceleration) override;
    void Update(float dt);

    // The launch cycle.
    void switchingPowerMeter();
    void processAngleAndPower(float dt);
    void startAngleMeter();
    void startPowerMeter();
    void cleanupThePowerMeter();
    void resetPowerMeter();
    void releaseTheFlickingBall();
    void releaseTheBall();

    // Outcome.
    void checkCollisionWithTarget();
    void checkCollisionWithSaw();
    void autoRestartGame();
    void onFinishParticleEffect(float dt);

    // Pause, god mode, buttons, back key, background.
    void pauseIt(engine::Ref* sender);
    void resumeIt(engine::Ref* sender);
    void onPause() override;
    void onResume() override;
    void onIGMButtonClick(int type) override;
    void onPauseGodMode() override;
    void onResumeGodMode() override;
    void onGodModeButtonClick(int type) override;
    void onClick(MyButton* button) override;
    void keyBackClicked() override;

    bool m_bGameOver = false;
    CharacterNode* m_pCharacterNode = nullptr;
    World3Loader* m_pLoader = nullptr;  // owned
    int m_nStarsCollected = 0;
    engine::Sprite* m_pCradleCollider = nullptr;
    engine::Rect m_rcCradle;
    engine::Point m_ptCradle;
    int m_nLaunchState = 0;
    engine::Sprite* m_pArrow = nullptr;
    engine::Sprite* m_pPowerBar = nullptr;
    engine::Sprite* m_pArrowHolder = nullptr;
    MyButton* m_pPauseButton = nullptr;
    MyButton* m_pRestartButton = nullptr;
    TimeMode* m_pTimeMode = nullptr;  // owned (retained)
    engine::ProgressTimer* m_pPowerMeter = nullptr;
    float m_fLaunchAngle = 0.0f;
    float m_fLaunchPower = 0.0f;
    float m_fDragAngle = 0.0f;
    float m_fFlickAngle = 0.0f;
    bool m_bBallReleased = false;
    bool m_bAimDone = false;
    engine::Point m_lastTouch;
    b2Body* m_pRotPlatformBody = nullptr;
    int m_nPanelState = 0;
    PowerUpButtonAnimNode* m_pPowerUpButton = nullptr;
    GodModeGlowAnimNode* m_pGodModeGlow = nullptr;
    bool m_bGodModeActive = false;
    engine::Sprite* m_pGodModeButtonArea = nullptr;
    unsigned m_nIdleSoundId = 0;
    unsigned m_nSadSoundId = 0;
    unsigned m_nGodModeSoundId = kNoSound;
    EyeAnimNode* m_pEyeAnim = nullptr;
    std::vector<engine::Sprite*> m_sprites;

    static constexpr unsigned kNoSound = static_cast<unsigned>(-1);

  private:
    void addTutorial();
    // The eye is lost (fallen or cut): Rudo cries and the attempt is over. Logs the cause.
    void loseTheEye(const char* cause);
    void enableHudButtons(bool enabled);
    void scheduleMeterTick();
};
