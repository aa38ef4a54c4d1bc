// VEXO_World4Scene: the scene and the building of a level.
#include "Game/VEXO_World4Scene.h"

#include <utility>

#include "Game/Kinds/KindTable.h"
#include "Game/Kinds/PictureKind.h"
#include "Game/Kinds/SawKind.h"
#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/SawAnimNode.h"
#include "Game/World3Loader.h"
#include "Game/WorldFrame/LevelWalls.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace {

const char* const kShapes = "Common/World2.plist";
// One sixtieth of a second.
constexpr float kFrameInterval = 0.016666668f;

// The kinds of object a tilt level holds, in the numbering of World3Loader.
const KindTable& tiltWorldKinds() {
    // The table is built on the first call and shared by every later level, so its entries must
    // not depend on a particular scene.
    static const KindTable table{
        "Tilt world",
        {
            {World3Loader::kPlatform,
             pictureKind({.picture = "Common/Platform.png", .shape = "Platform", .then = nullptr})},
            {World3Loader::kBall, pictureKind({.picture = "Common/Eye.png",
                                               .shape = "Eye",
                                               .body = b2_dynamicBody,
                                               .z = 3,
                                               .isTheEye = true,
                                               .then = nullptr})},
            {World3Loader::kStar, pictureKind({.picture = "Common/Capture_0.png", .z = 3, .then = nullptr})},
            {World3Loader::kCharacter, pictureKind({.picture = "Common/Char.png", .then = nullptr})},
            {World3Loader::kGravityGreen, pictureKind({.then = nullptr})},
            {World3Loader::kGravityRed, pictureKind({.then = nullptr})},
            {World3Loader::kSaw, sawKind({.addAnim = &SawAnimNode::addAnim,
                                          .scale = 0.5f,
                                          .idleSound = nullptr,
                                          .picture = "Common/saw.png",
                                          .z = 3})},
            // An ice fall shows the picture its record names and kills like a saw.
            {World3Loader::kIcefall, pictureKind({.z = 3, .then = nullptr})},
        }};
    return table;
}

}  // namespace

// Each call builds a complete new level, including the shared physics, so the old level must have
// run its CleanUp before.
engine::Scene* VEXO_World4Scene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(VEXO_World4Scene::create());
    return scene;
}

VEXO_World4Scene::~VEXO_World4Scene() {
    // A scene dropped without its clean-up (the end of the program) still lets go of what it owns.
    if (engine::Director::hasInstance())
        engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // Null after a CleanUp, in which case delete does nothing.
    delete m_pLoader;
    m_pLoader = nullptr;
    if (m_pWinEffect)
        m_pWinEffect->release();
}

bool VEXO_World4Scene::init() {
    if (!Layer::init())
        return false;
    m_winSize = engine::Director::getInstance()->getWinSize();
    // The physics must be ready first, because building the level creates bodies in it.
    MyPhysics::getInstance()->initPhysics(kShapes);
    initializeAllAssets();
    addParticleEffectForCharacter();
    // Scheduled last, so the first frame finds the level complete. CleanUp cancels the timer by
    // the same name.
    schedule([this](float dt) { Update(dt); }, "Update", kFrameInterval);
    engine::log("Level %d started", LevelLoader::m_nCurrLevel);
    return true;
}

// Goes from the background and the input to the parsed records, the objects built from them, the
// walls and the replay button. The order from Parse to buildObjects is fixed: the records in
// w3Objects are the input of the build.
void VEXO_World4Scene::initializeAllAssets() {
    engine::Sprite* background = engine::Sprite::create("Common/BG_3.png");
    background->setPosition(engine::Point(m_winSize.width / 2.0f, m_winSize.height / 2.0f));
    addChild(background, -1);
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    setAccelerometerEnabled(true);

    m_pLoader = new World3Loader();
    m_pLoader->Parse(kWorldNumber);
    m_nRecordCount = static_cast<int>(World3Loader::w3Objects.size());
    LevelBuild build;
    build.layer = this;
    buildObjects(tiltWorldKinds(), objectRecordsOf(World3Loader::w3Objects), build);
    // The scene takes over the finished list. Its order matters, as sprite i belongs to record i,
    // and build.items must not be used after the move.
    m_sprites = std::move(build.items);
    m_pEyeSprite = build.eye;
    m_pEyeBody = build.eyeBody;

    LevelWalls::addSideWalls(m_winSize);

    // The pressed picture also serves as the third one.
    auto* replay = new MyButton(engine::Sprite::create("Common/Replay.png"),
                                engine::Sprite::create("Common/Replay_two.png"),
                                engine::Sprite::create("Common/Replay_two.png"));
    // The button reports its clicks to onClick of this scene, which recognises it by the tag set
    // below.
    replay->m_pListener = this;
    replay->setPosition(engine::Point(400.0f, 800.0f));
    replay->setTag(kReplayButton);
    addChild(replay, 3);
    m_pReplayButton = replay;

    // Brings sprites and bodies into line once before the first frame is drawn.
    MyPhysics::getInstance()->updateBodies();
}

// Prepares the effect without showing it; checkCollisionWithTarget adds it to the scene on a win.
// Until then no parent holds it, so the retain is what keeps it alive.
void VEXO_World4Scene::addParticleEffectForCharacter() {
    m_pWinEffect = engine::ParticleFlower::create();
    m_pWinEffect->retain();
    m_pWinEffect->setTexture(engine::TextureCache::getInstance()->addImage("Common/stars.png"));
    m_pWinEffect->setPosition(engine::Point(240.0f, 400.0f));
    m_pWinEffect->setLife(2.0f);
    m_pWinEffect->setLifeVar(0.0f);
    m_pWinEffect->setSpeed(100.0f);
    m_pWinEffect->setSpeedVar(0.0f);
    m_pWinEffect->setEmissionRate(10000.0f);
    // The effect emits for the same five seconds that the result screen is delayed, so changing
    // the constant changes both.
    m_pWinEffect->setDuration(kResultDelaySeconds);
}
