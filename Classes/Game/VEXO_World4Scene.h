#pragma once
// The tilt world: gravity is off, the device's tilt pushes the eye sideways, green zones push it
// down and red zones up, and the eye is steered past saws and ice falls to the creature. Record i
// of the level is sprite i (m_sprites), tagged with the record's type. No menu leads here: a
// direct start of levels 81-100 does, and the replay button starts the level over.
#include <box2d/box2d.h>

#include <vector>

#include "MyButton.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleFlower.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class World3Loader;

class VEXO_World4Scene : public engine::Layer, public MyButton::ButtonListener {
  public:
    static constexpr int kReplayButton = 1;
    static constexpr int kWorldNumber = 5;
    // The tilt's push per g, and a zone's push and damping.
    static constexpr float kTiltForce = 5.0f;
    static constexpr float kZoneForce = 2.5f;
    static constexpr float kZoneDamping = 0.8f;
    static constexpr float kResultDelaySeconds = 5.0f;

    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(VEXO_World4Scene)
    ~VEXO_World4Scene() override;

    bool init() override;
    void initializeAllAssets();
    void addParticleEffectForCharacter();

    void didAccelerate(const engine::Acceleration& acceleration) override;
    void Update(float dt);
    void checkCollisionWithTarget();
    void checkCollisionWithSaw();

    void onClick(MyButton* button) override;
    void CleanUp();
    void onFinishParticleEffect(float dt);

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    engine::Size m_winSize;
    World3Loader* m_pLoader = nullptr;  // owned
    int m_nRecordCount = 0;
    std::vector<engine::Sprite*> m_sprites;
    engine::Sprite* m_pEyeSprite = nullptr;
    b2Body* m_pEyeBody = nullptr;                    // null once a saw has cut the eye
    engine::ParticleFlower* m_pWinEffect = nullptr;  // retained
    MyButton* m_pReplayButton = nullptr;
    engine::Point m_touch;
    // The last tilt reading's x, in g: its push goes on every frame until the next reading, as on
    // a device that reports sixty times a second while the player holds it tilted.
    double m_dTiltX = 0.0;
    bool m_bLevelOver = false;

  private:
    void pushTheEye();
    void applyZones();
};
