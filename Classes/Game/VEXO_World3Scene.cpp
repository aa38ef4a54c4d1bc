// VEXO_World3Scene: the scene, its statics and the building of a level.
#include "Game/VEXO_World3Scene.h"

#include <string>
#include <utility>

#include "Game/CharacterNode.h"
#include "Game/EyeAnimNode.h"
#include "Game/FTUENode.h"
#include "Game/GodModeGlowAnimNode.h"
#include "Game/Kinds/BarKind.h"
#include "Game/Kinds/CradleKind.h"
#include "Game/Kinds/CreatureKind.h"
#include "Game/Kinds/EyeKind.h"
#include "Game/Kinds/EyePlatformKind.h"
#include "Game/Kinds/RotatingPlatformKind.h"
#include "Game/Kinds/SawKind.h"
#include "Game/Kinds/StarKind.h"
#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/SawAnimNode.h"
#include "Game/TimeMode.h"
#include "Game/World3Loader.h"
#include "Game/WorldFrame/GodModeButton.h"
#include "Game/WorldFrame/HudButtons.h"
#include "Game/WorldFrame/InGameOverlays.h"
#include "Game/WorldFrame/LevelWalls.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Services/SocialPluginManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/SpriteFrameCache.h"

// Creates a World 3 level and takes it down again. The factory makes the layer, whose init loads
// the pictures, sets up the physics and builds the level from parsed records through a table of
// object kinds; the pause menu and god mode panel are added afterwards. The eye, its body and the
// aiming arrow live in statics that outlast a scene, so each build resets them and the destructor
// clears them only for the layer they still belong to. The timer and the loader are owned here,
// while the sprites belong to the scene tree.
VEXO_World3Scene* VEXO_World3Scene::layer = nullptr;
VEXO_IGMLayer* VEXO_World3Scene::igmLayer = nullptr;
VEXO_GodModeLayer* VEXO_World3Scene::godModeLayer_w3 = nullptr;
engine::Sprite* VEXO_World3Scene::BallSprite = nullptr;
b2Body* VEXO_World3Scene::ballPhyBody = nullptr;
int VEXO_World3Scene::objectsSz = 0;
bool VEXO_World3Scene::BallTouched = false;
engine::Point VEXO_World3Scene::touchStart;
engine::Sprite* VEXO_World3Scene::pLineSprite = nullptr;
double VEXO_World3Scene::accelval = 0.0;
engine::Size VEXO_World3Scene::size;

namespace {

const char* const kSheet = "Common/World_3/World_3.plist";
const char* const kShapes = "Common/World3plist.plist";
const char* const kMusic = "Common/Music/BGM_2.ogg";
// The level timer is started with this value, five minutes.
constexpr float kLevelSeconds = 300.0f;
constexpr float kFrameInterval = 0.016666668f;
constexpr int kFlickTutorialLevel = 41;
constexpr int kTiltTutorialLevel = 55;

// The frame must already be in the sprite frame cache, which is why init loads the sheet before
// anything is built.
engine::Sprite* frameSprite(const std::string& frameName) {
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

// The kinds of object a World 3 level holds, in the numbering of World3Loader.
const KindTable& worldThreeKinds() {
    // Built on the first call and then shared by later levels. The keys must match the type
    // numbers in the parsed records, since they choose how an object is made.
    static const KindTable table{
        "World 3",
        {
            {World3Loader::kObstacles, barKind()},
            {World3Loader::kMovingPlatform,
             cradleKind({.frame = "MovingPlatform.png", .body = b2_kinematicBody})},
            {World3Loader::kPlatform, eyePlatformKind()},
            {World3Loader::kBall, eyeKind({.frame = "w3_eye.png", .shape = "w3_eye", .z = 10})},
            {World3Loader::kRotPlatform, rotatingPlatformKind()},
            {World3Loader::kStar, starKind()},
            {World3Loader::kCharacter, creatureKind({.picture = "Common/World_3/Character_3.png",
                                                     .addAnim = &CharacterNode::addAnim,
                                                     .idleSound = "Common/Sound/sfx/Rudo_Idle.wav",
                                                     .scale = 0.8f})},
            {World3Loader::kSaw,
             sawKind({.addAnim = &SawAnimNode::addAnim, .scale = 0.5f, .idleSound = nullptr})},
        }};
    return table;
}

}  // namespace

// create() runs init, so the whole level is built before layer and the overlay pointers are set.
// Code reached from init must therefore use this rather than the static.
engine::Scene* VEXO_World3Scene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_World3Scene* gameLayer = VEXO_World3Scene::create();
    layer = gameLayer;
    scene->addChild(gameLayer, 1);

    igmLayer = InGameOverlays::addPauseMenu(gameLayer, gameLayer);
    godModeLayer_w3 = InGameOverlays::addGodModePanel(gameLayer, gameLayer);
    return scene;
}

VEXO_World3Scene::~VEXO_World3Scene() {
    // A scene dropped without its clean-up (the end of the program) still lets go of what it owns,
    // of its observers and of the statics that point into it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // At the end of the program the director may already be gone, so the touch delegate is removed
    // only while one exists.
    if (engine::Director::hasInstance())
        deactivateTouch();
    delete m_pLoader;
    m_pLoader = nullptr;
    // Balances the retain in initializeAllAssets; the pointer is null if the level was never
    // built.
    if (m_pTimeMode)
        m_pTimeMode->release();
    // On a restart the next scene can be created before this one dies, and layer then points to
    // the new one. The test keeps the old scene from clearing statics that are already in use
    // again.
    if (layer == this) {
        layer = nullptr;
        igmLayer = nullptr;
        godModeLayer_w3 = nullptr;
        BallSprite = nullptr;
        ballPhyBody = nullptr;
        pLineSprite = nullptr;
        objectsSz = 0;
    }
}

// The order counts: the sheet is loaded before any sprite is made from it, the physics gets its
// shapes before the objects and their bodies are built, and the frame update is scheduled last,
// over a finished level.
bool VEXO_World3Scene::init() {
    if (!Layer::init())
        return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);

    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    // Both callbacks capture this, so the destructor has to remove them.
    notifications->addObserver(this, "APP_IN_BACKGROUND", [this] { pauseIt(nullptr); });
    notifications->addObserver(this, "APP_IN_FOREGROUND", [this] { resumeIt(nullptr); });

    size = engine::Director::getInstance()->getWinSize();
    m_bGameOver = false;

    LevelWalls::addCeiling();

    m_nStarsCollected = 0;
    addHUD();
    setKeypadEnabled(true);
    m_nPanelState = 0;
    m_bGodModeActive = false;
    initGodModeItems();
    m_nGodModeSoundId = kNoSound;

    MyPhysics::getInstance()->initPhysics(kShapes);
    initializeAllAssets();
    schedule([this](float dt) { Update(dt); }, "Update", kFrameInterval);

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Music that is already playing is left alone, so it runs on without a break when a level is
    // restarted.
    if (!audio->isBackgroundMusicPlaying())
        audio->playBackgroundMusic(kMusic, true);
    SocialPluginManager::logScreenName(
        "World_3 Level_" + std::to_string(VEXO_LevelSelectionScene::m_nCurrentLevelId) + " Screen");
    engine::log("Level %d started", LevelLoader::m_nCurrLevel);
    return true;
}

// Starts by clearing the launch state and the statics, which may still hold values from the scene
// before. The objects are then built, the results copied out of the build record, and the walls,
// timer and tutorial added on top.
void VEXO_World3Scene::initializeAllAssets() {
    m_pCharacterNode = nullptr;
    m_bBallReleased = m_bAimDone = false;
    touchStart = m_lastTouch = engine::Point(0.0f, 0.0f);
    m_pPowerBar = nullptr;
    m_pPowerMeter = nullptr;
    m_pArrow = nullptr;
    m_pRotPlatformBody = nullptr;
    m_nLaunchState = 0;
    BallSprite = nullptr;
    ballPhyBody = nullptr;
    BallTouched = false;
    accelval = 0.0;

    pLineSprite = frameSprite("launchpad_arrow.png");
    addChild(pLineSprite);

    engine::Sprite* background = engine::Sprite::create("Common/World_3/BG_3.png");
    background->setPosition(engine::Point(size.width / 2.0f, size.height / 2.0f));
    addChild(background, -1);

    activateTouch();
    setAccelerometerEnabled(true);

    m_pLoader = new World3Loader();
    m_pLoader->Parse(3);
    // Read after Parse, which fills the record list.
    objectsSz = static_cast<int>(World3Loader::w3Objects.size());
    LevelBuild build;
    build.layer = this;
    // m_pEyeAnim is assigned only after buildObjects returns; a call during the build would find
    // it null and do nothing.
    build.spawnEye = [this] { spawnEye(); };
    buildObjects(worldThreeKinds(), objectRecordsOf(World3Loader::w3Objects), build);
    m_sprites = std::move(build.items);
    BallSprite = build.eye;
    ballPhyBody = build.eyeBody;
    m_pEyeAnim = build.eyeAnim;
    m_pGodModeGlow = build.eyeGlow;
    m_pCharacterNode = build.creature;
    m_nIdleSoundId = build.creatureIdleSound;
    m_pRotPlatformBody = build.rotatingPlatformBody;
    if (BallSprite) {
        // The flick's arrow waits, hidden, pointing right from the eye.
        const engine::Point p = BallSprite->getPosition();
        const engine::Size content = BallSprite->getContentSize();
        // With the eye at (100, 300) and a content size of 40 by 40, the arrow goes to (160, 320):
        // half the width plus 40 to the right, and half the height up. A level without an eye
        // leaves the arrow unplaced but still hidden.
        pLineSprite->setPosition(
            engine::Point(p.x + content.width * 0.5f + 40.0f, p.y + content.height * 0.5f));
    }
    pLineSprite->setVisible(false);

    LevelWalls::addSideWalls(size);
    MyPhysics::getInstance()->updateBodies();

    m_pTimeMode = TimeMode::create();
    // The scene keeps its own reference besides the one held by the node tree, so the pointer
    // stays valid until the destructor releases it.
    m_pTimeMode->retain();
    m_pTimeMode->display(engine::Point(200.0f, 800.0f));
    m_pTimeMode->startTimer(kLevelSeconds);
    addChild(m_pTimeMode);

    addTutorial();
}

void VEXO_World3Scene::addTutorial() {
    const int level = LevelLoader::m_nCurrLevel;
    // Both flags are static and are worked out anew for each level, so a tutorial level does not
    // leave its mode switched on for the next one. Other levels return before touching the
    // tutorial node.
    FTUENode::isFTUEMode3_1 = level == kFlickTutorialLevel;
    FTUENode::isFTUEMode3_15 = level == kTiltTutorialLevel;
    if (!FTUENode::isFTUEMode3_1 && !FTUENode::isFTUEMode3_15)
        return;
    FTUENode* tutorial = FTUENode::getInstance();
    tutorial->addAnim();
    engine::ClipPlayer* hand = tutorial->getHand();
    if (hand)
        hand->setPosition(engine::Point(240.0f, 427.0f));
    addChild(tutorial, 100);
    // The tilt lesson keeps the hand at its default place. The flick lesson below shrinks it and
    // moves it beside the eye: an eye at (100, 300) puts it at (114.5, 300).
    if (FTUENode::isFTUEMode3_15) {
        tutorial->playNext3_15();
        return;
    }
    if (hand) {
        hand->setScale(0.5f);
        if (BallSprite)
            hand->setPosition(BallSprite->getPosition() + engine::Point(14.5f, 0.0f));
    }
    tutorial->playNext3_1();
}

void VEXO_World3Scene::spawnEye() {
    if (m_pEyeAnim)
        m_pEyeAnim->playSpawnAnim_3();
}

// The last call does nothing in this world, as its body in the class is empty.
void VEXO_World3Scene::addHUD() {
    addPauseButton();
    addRestartButton();
    addMenuCloseButton();
}

void VEXO_World3Scene::addPauseButton() {
    m_pPauseButton = HudButtons::addPauseButton(this, this);
}

void VEXO_World3Scene::addRestartButton() {
    m_pRestartButton = HudButtons::addRestartButton(this, this);
}

void VEXO_World3Scene::initGodModeItems() {
    const GodModeButton button = addGodModeButton(this);
    m_pGodModeButtonArea = button.area;
    m_pPowerUpButton = button.anim;
}

void VEXO_World3Scene::activateTouch() {
    // Priority 0 without swallowing: a touch this layer claims is still passed on to other
    // delegates.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

// The counterpart of activateTouch; the destructor calls it so that the dispatcher keeps no
// pointer to a dead layer.
void VEXO_World3Scene::deactivateTouch() {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}
