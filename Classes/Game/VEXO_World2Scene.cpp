// VEXO_World2Scene: the scene, its statics and the building of a level.
#include "Game/VEXO_World2Scene.h"

#include <string>

#include "Game/CharacterNode.h"
#include "Game/EyeAnimNode.h"
#include "Game/FTUENode.h"
#include "Game/Kinds/CradleKind.h"
#include "Game/Kinds/CreatureKind.h"
#include "Game/Kinds/EyeKind.h"
#include "Game/Kinds/GrassKind.h"
#include "Game/Kinds/KindTable.h"
#include "Game/Kinds/LevelBuild.h"
#include "Game/Kinds/PlatformKind.h"
#include "Game/Kinds/StarKind.h"
#include "Game/Kinds/TeleportKind.h"
#include "Game/Kinds/TentacleBarKind.h"
#include "Game/Kinds/TentacleHeadKind.h"
#include "Game/MyPhysics.h"
#include "Game/TeleportAnimNode.h"
#include "Game/TentacleHead.h"
#include "Game/TimeMode.h"
#include "Game/WorldFrame/GodModeButton.h"
#include "Game/WorldFrame/HudButtons.h"
#include "Game/WorldFrame/InGameOverlays.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Services/SocialPluginManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/SpriteFrameCache.h"

// Turns the level records into a running World 2 scene. scene() creates the layer, and initAll()
// resets what earlier levels left behind, opens the physics, has the kind table turn records into
// sprites and bodies, then adds the HUD, the walls, the countdown and the game loop. The builders
// write into a LevelBuild, from which loadLevel() moves the results into the members. The three
// pointers below, the class statics and the tentacle heads outlive a scene, so a new level clears
// them before it builds, and an old one must leave them alone once its successor has taken over.
b2Body* ballPhysicsBody = nullptr;
engine::Sprite* platformBodySpite = nullptr;
b2Body* platformPhysicsBody = nullptr;

VEXO_World2Scene* VEXO_World2Scene::layer = nullptr;
VEXO_IGMLayer* VEXO_World2Scene::igmLayer = nullptr;
VEXO_GodModeLayer* VEXO_World2Scene::godModeLayer_w2 = nullptr;
int VEXO_World2Scene::m_nStarsCollected = 0;

namespace {

const char* const kSheet = "Common/World_2/World_2.plist";
const char* const kShapes = "Common/World2.plist";
const char* const kMusic = "Common/Music/BGM_1.ogg";
constexpr float kLevelSeconds = 300.0f;
constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr int kTutorialLevel = 21;

// The eye platform: World 2 keeps its sprite and body, which go by a tap or with the first catch.
KindBuilder eyePlatformKind() {
    KindBuilder platform = platformKind({.frame = "w2_eye_platform.png", .shape = "w2_eye_platform"});
    // The base builder is copied into the lambda, because it is still needed after this function
    // has returned, whenever a platform record is built.
    return [platform](LevelBuild& build, const ObjectRecord& record) {
        platform(build, record);
        // The base builder has just appended its sprite, so back() belongs to this record. There
        // is one pair of pointers: with two platform records the later one would win.
        platformBodySpite = build.items.back();
        platformPhysicsBody = MyPhysics::getInstance()->getBodyFromSprite(platformBodySpite);
    };
}

// The kinds of object a World 2 level holds, in the numbering of LevelLoader.
const KindTable& worldTwoKinds() {
    // Built on the first call and then shared by later levels, so a builder must not capture
    // anything that belongs to a single level.
    static const KindTable table{
        "World 2",
        {
            {LevelLoader::kBall, eyeKind({.frame = "w2_eye.png", .shape = "w2_eye", .z = 100})},
            {LevelLoader::kPlatform, eyePlatformKind()},
            {LevelLoader::kTentacleHead, tentacleHeadKind()},
            {LevelLoader::kTeleport, teleportKind()},
            {LevelLoader::kMovingPlatform,
             cradleKind({.frame = "w2_MovingPlatform.png", .body = b2_staticBody})},
            {LevelLoader::kTentacleBar, tentacleBarKind()},
            {LevelLoader::kGrassSmall,
             grassKind({.collider = "deadlygrasssmallcollider.png", .colliderY = 25.0f})},
            {LevelLoader::kGrassLarge,
             grassKind({.collider = "deadlygrasslargecollider.png", .colliderY = 30.0f})},
            {LevelLoader::kCharacter, creatureKind({.picture = "Common/World_2/W2_Character.png",
                                                    .addAnim = &CharacterNode::addDizuAnim,
                                                    .idleSound = "Common/Sound/sfx/Dizu_Idle.wav",
                                                    .scale = 0.7f})},
            {LevelLoader::kStar, starKind()},
        }};
    return table;
}

}  // namespace

engine::Scene* VEXO_World2Scene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_World2Scene* gameLayer = VEXO_World2Scene::create();
    // Set after create() returns, so while a restart builds its level, layer still names the scene
    // before it. From here on the old scene fails the layer == this test and leaves the statics
    // alone.
    layer = gameLayer;
    scene->addChild(gameLayer, 1);

    igmLayer = InGameOverlays::addPauseMenu(gameLayer, gameLayer);
    godModeLayer_w2 = InGameOverlays::addGodModePanel(gameLayer, gameLayer);
    return scene;
}

// Also runs after removeAll(), which nulls m_pLevelLoader and m_pTimeMode, so neither is given up
// twice.
VEXO_World2Scene::~VEXO_World2Scene() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (engine::Director::hasInstance())
        deactivateTouch();
    delete m_pLevelLoader;
    m_pLevelLoader = nullptr;
    if (m_pTimeMode)
        m_pTimeMode->release();
    // After a restart layer already names the new scene, and releasing the heads here would take
    // them from the level now in play.
    if (layer == this) {
        // A scene dropped without its clean-up (the end of the program) still ends its heads.
        TentacleHead::release();
        layer = nullptr;
        igmLayer = nullptr;
        godModeLayer_w2 = nullptr;
    }
}

bool VEXO_World2Scene::init() {
    if (!Layer::init())
        return false;
    m_szWin = engine::Director::getInstance()->getWinSize();
    initAll();
    return true;
}

// The order matters. The physics must be open before loadLevel(), because the eye platform's
// builder looks its body up in MyPhysics, and before CreateWalls(), which gives up without a
// world. loadAssets() precedes loadLevel(), which reads LevelLoader::moduleData.
void VEXO_World2Scene::initAll() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    m_pTutorialHead = nullptr;

    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    // The lambdas hold a bare this, so the observers have to be gone before the scene is;
    // removeAll() and the destructor both take them off.
    notifications->addObserver(this, "APP_IN_BACKGROUND", [this] { pauseIt(nullptr); });
    notifications->addObserver(this, "APP_IN_FOREGROUND", [this] { resumeIt(nullptr); });

    m_nPanelState = 0;
    m_bGodModeActive = false;
    // The count is static and would otherwise carry over from the last attempt.
    m_nStarsCollected = 0;
    m_pCharacterNode = nullptr;
    m_pBallSprite = nullptr;
    m_nGodModeSoundId = kNoSound;
    ballPhysicsBody = nullptr;
    platformBodySpite = nullptr;
    platformPhysicsBody = nullptr;
    // Heads left by a scene that ended without its clean-up must not act in this level.
    TentacleHead::release();

    activateTouch();

    m_bGameOver = false;
    MyPhysics::getInstance()->initPhysics(kShapes);
    // Tentacle pictures go to this scene even though no rope is ever drawn here.
    MyPhysics::getInstance()->setLayer(this);

    loadAssets();
    addBackground();
    addParticleEffectForCharacter();
    loadLevel();
    addHUD();

    setKeypadEnabled(true);
    CreateWalls();
    initGodModeItems();

    m_pTimeMode = TimeMode::create();
    // This reference is separate from the one the child list holds, so the timer outlives the
    // removal of the children until removeAll() or the destructor gives it back.
    m_pTimeMode->retain();
    m_pTimeMode->display(engine::Point(200.0f, 800.0f));
    m_pTimeMode->startTimer(kLevelSeconds);
    addChild(m_pTimeMode);

    // removeAll() unschedules by this same key, so the two strings must stay equal.
    schedule([this](float dt) { updateGameLoop(dt); }, "updateGameLoop", kFrameInterval);

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // A restart leaves the music running, as removeAll() stops the effects alone; playing it again
    // here would start the track over.
    if (!audio->isBackgroundMusicPlaying())
        audio->playBackgroundMusic(kMusic, true);

    FTUENode::isFTUEMode2_1 = false;
    if (LevelLoader::m_nCurrLevel == kTutorialLevel)
        startTutorial();

    SocialPluginManager::logScreenName(
        "World_2 Level_" + std::to_string(VEXO_LevelSelectionScene::m_nCurrentLevelId) + " Screen");
    engine::log("Level %d started", LevelLoader::m_nCurrLevel);
}

void VEXO_World2Scene::startTutorial() {
    FTUENode::isFTUEMode2_1 = true;
    FTUENode* tutorial = FTUENode::getInstance();
    tutorial->addWorld_2FTUEAnim();
    // The hand stands at the centre; the node stays at the origin, because the label positions
    // are screen positions.
    if (tutorial->getHand())
        tutorial->getHand()->setPosition(engine::Point(240.0f, 427.0f));
    addChild(tutorial, 100);
    tutorial->playNext2_1();
}

void VEXO_World2Scene::loadAssets() {
    // Freed by removeAll() or, for a scene that ends without it, by the destructor.
    m_pLevelLoader = new LevelLoader();
    m_pLevelLoader->Load(2);
}

void VEXO_World2Scene::addBackground() {
    engine::Sprite* background = engine::Sprite::create("Common/World_2/BG_2.png");
    if (!background)
        return;
    background->setAnchorPoint(engine::Point(0.0f, 0.0f));
    background->setPosition(engine::Point(0.0f, 0.0f));
    addChild(background, -1);
}

void VEXO_World2Scene::loadLevel() {
    m_fLaunchAngle = 0.0f;
    m_fLaunchPower = 0.0f;
    m_nLaunchState = kLaunchIdle;
    m_bTouchOnTentacleHead = false;
    // Record i and m_vItems[i] describe the same object, and later checks walk both by this one
    // index.
    m_nObjectCount = static_cast<int>(LevelLoader::moduleData.size());
    TeleportAnimNode::teleportMap.clear();
    // A swap cut short by the end of the last level must not block every swap of this one.
    TeleportAnimNode::actionDone = 0;

    LevelBuild build;
    build.layer = this;
    // The callback reads m_pEyeAnim when it is called, not now, because the node is handed over
    // after the build. A call during the build would find null and play nothing.
    build.spawnEye = [this] { spawnEye(); };
    buildObjects(worldTwoKinds(), objectRecordsOf(LevelLoader::moduleData), build);
    m_vItems = std::move(build.items);
    m_pBallSprite = build.eye;
    ballPhysicsBody = build.eyeBody;
    m_pEyeAnim = build.eyeAnim;
    m_pGodModeGlow = build.eyeGlow;
    m_pCharacterNode = build.creature;
    m_nIdleSoundId = build.creatureIdleSound;
    m_vTeleports = std::move(build.teleports);
    // Pairing waits until all records are built, since a teleport's partner may come later in the
    // list.
    pairTeleports(m_vTeleports);
}

void VEXO_World2Scene::spawnEye() {
    if (m_pEyeAnim)
        m_pEyeAnim->playSpawnAnim_2();
}

void VEXO_World2Scene::addHUD() {
    m_pPauseButton = HudButtons::addPauseButton(this, this);
    m_pRestartButton = HudButtons::addRestartButton(this, this);
}

// Builds a lid at y = 26 and two sides at x = 0 and x = 15, each side reaching from y = 1 to y =
// 26, in physics units. A b2BodyDef is static by default, so the walls stay put. The body is not
// stored; it lives as long as the world does.
void VEXO_World2Scene::CreateWalls() {
    b2World* world = MyPhysics::getInstance()->getMyWorld();
    if (!world)
        return;
    b2BodyDef def;
    def.position.Set(0.0f, 0.0f);
    b2Body* walls = world->CreateBody(&def);
    // No floor: an eye below the screen is lost.
    const b2Vec2 edges[3][2] = {{b2Vec2(0.0f, 26.0f), b2Vec2(15.0f, 26.0f)},
                                {b2Vec2(0.0f, 1.0f), b2Vec2(0.0f, 26.0f)},
                                {b2Vec2(15.0f, 1.0f), b2Vec2(15.0f, 26.0f)}};
    for (const auto& edge : edges) {
        b2EdgeShape shape;
        shape.SetTwoSided(edge[0], edge[1]);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 0.0f;
        // CreateFixture() copies the shape, so the locals may end with each turn of the loop.
        walls->CreateFixture(&fixture);
    }
}

void VEXO_World2Scene::initGodModeItems() {
    const GodModeButton button = addGodModeButton(this);
    m_pGodModeButtonArea = button.area;
    m_pPowerUpButton = button.anim;
}

void VEXO_World2Scene::activateTouch() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

// Runs twice for a scene that left through removeAll(): there and again in the destructor.
void VEXO_World2Scene::deactivateTouch() {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}
