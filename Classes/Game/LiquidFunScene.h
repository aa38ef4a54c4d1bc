#pragma once
// The liquid world (world 4): two hand-worked faucets, one pouring petrol that blows lava up and
// one pouring water that puts it out, with rocks, rods, fans, blockers, spring pads and rotating
// platforms; the eye has to reach the creature. The scene owns its own Box2D world (not the
// physics manager's), reads its level with World3Loader and draws every object from a picture file
// of its own. Record i of the level is sprite i (m_sprites), tagged with the record's type.
// No pause menu, god mode, timer or tutorial; a lost eye ends nothing until the player restarts.
#include <box2d/box2d.h>

#include <vector>

#include "MyButton.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleFlower.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class World3Loader;
struct ObjectRecord;
class MyParticleSystem;

class LiquidFunScene : public engine::Layer, public MyButton::ButtonListener {
  public:
    enum ButtonTag { kReplayButton = 1, kIdleButton = 2 };
    static constexpr int kPetrolFaucet = 1;
    static constexpr int kWaterFaucet = 2;
    static constexpr int kParticlesPerHit = 10;  // particles of one liquid that act on lava

    // Shared by every lava pool of the running level and kept across pools.
    static int petrolParticleCollidedCount;
    static int particleCollidedCount;
    static engine::Point handleTchBeganPos;

    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(LiquidFunScene)
    ~LiquidFunScene() override;

    bool init() override;
    void initializeAllAssets();
    void CreateWalls();
    b2Body* createGroundBody();
    void createRotatingPlatformJoint(b2Body* body, b2Vec2 anchor, engine::Sprite* sprite);
    void createAnchoredRod(b2Body* body, b2Vec2 anchor, engine::Sprite* sprite, int facing);
    void createWindFan(b2Body* body, b2Vec2 anchor, engine::Sprite* sprite);
    void createBlocker(b2Body* body);
    void addParticleEffectForCharacter();
    void CleanUp();

    // Touches, tilt, frame.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void didAccelerate(const engine::Acceleration& acceleration) override;
    void update(float dt) override;
    void updateBodies();

    // Liquids on lava, saws, the goal.
    void handleLavaCollision();
    void handleLavaCollisionwithWater();
    void createLavaExplosion();
    void resetLavaAfterExplosion();
    // Water puts `lava` out for the rest of the attempt: a later blast does not bring it back.
    void removeLavaSprite(engine::Sprite* lava);
    void checkCollisionWithTarget();
    void checkCollisionWithSaw();
    void onFinishParticleEffect(float dt);

    void onClick(MyButton* button) override;
    void menuCloseCallback(engine::Ref* sender);

    b2World* m_pWorld = nullptr;  // owned
    engine::Sprite* m_pHandle1 = nullptr;
    engine::Sprite* m_pHandle2 = nullptr;
    engine::Sprite* m_pSpout1 = nullptr;  // each spout holds its faucet as user data
    engine::Sprite* m_pSpout2 = nullptr;
    bool m_bHandle1Touched = false;
    bool m_bHandle2Touched = false;
    b2Body* m_pRotPlatformBody = nullptr;
    b2Body* m_pEyeBody = nullptr;  // null once the eye is lost
    b2Body* m_pPlatformBody = nullptr;
    engine::Sprite* m_pRockSprite = nullptr;
    engine::Sprite* m_pSawSprite = nullptr;
    b2Body* m_pBlockerBody = nullptr;
    b2Body* m_pWindFanBody = nullptr;
    engine::ParticleFlower* m_pFlowerEffect = nullptr;  // retained until shown
    engine::Sprite* m_pCharacterSprite = nullptr;
    World3Loader* m_pLoader = nullptr;  // owned
    int m_nObjectCount = 0;
    std::vector<engine::Sprite*> m_sprites;
    std::vector<engine::Sprite*> m_lavaSprites;
    std::vector<engine::Sprite*> m_blastSprites;
    std::vector<engine::Sprite*> m_putOutLava;  // pools water removed
    std::vector<b2Body*> m_spoutHandleBodies;
    bool m_bMotorRunning = false;
    engine::Sprite* m_pEyeSprite = nullptr;
    engine::Sprite* m_pLastLava = nullptr;
    double m_fTilt = 0.0;
    bool m_bCleanedUp = false;

  private:
    void addFaucet(const ObjectRecord& record, engine::Sprite* spout, bool withHandle);
    // The eye touched lava or a saw: its body goes, the sprite hides.
    void loseTheEye(const char* cause);
    MyParticleSystem* faucet(int number) const;
    void dragHandle(engine::Sprite* handle, engine::Sprite* spout, float toY);
};
