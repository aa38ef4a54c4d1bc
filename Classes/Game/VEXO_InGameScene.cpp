// VEXO_InGameScene: the scene, its statics and the building of a level.
#include "Game/VEXO_InGameScene.h"

#include <string>
#include <utility>

#include "Game/EyeAnimNode.h"
#include "Game/FTUENode.h"
#include "Game/Kinds/BarKind.h"
#include "Game/Kinds/CradleKind.h"
#include "Game/Kinds/CreatureKind.h"
#include "Game/Kinds/DeadlyBarKind.h"
#include "Game/Kinds/EyeKind.h"
#include "Game/Kinds/ObjectSprites.h"
#include "Game/Kinds/PlatformKind.h"
#include "Game/Kinds/SawKind.h"
#include "Game/Kinds/StarKind.h"
#include "Game/Kinds/TeleportKind.h"
#include "Game/MyPhysics.h"
#include "Game/RopeAnimNode.h"
#include "Game/TeleportAnimNode.h"
#include "Game/TimeMode.h"
#include "Game/WorldFrame/GodModeButton.h"
#include "Game/WorldFrame/HudButtons.h"
#include "Game/WorldFrame/InGameOverlays.h"
#include "Game/WorldFrame/LevelWalls.h"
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

// These point at the scene built last and own nothing. scene() sets them, and the destructor
// clears them only while layer still points at the dying scene.
VEXO_InGameScene* VEXO_InGameScene::layer = nullptr;
engine::Scene* VEXO_InGameScene::currentScene = nullptr;
VEXO_IGMLayer* VEXO_InGameScene::igmLayer = nullptr;
VEXO_GodModeLayer* VEXO_InGameScene::godModeLayer = nullptr;
int VEXO_InGameScene::m_nStarsCollected = 0;

namespace {

const char* const kSheet = "Common/World_1/World_1.plist";
const char* const kShapes = "Common/World1.plist";
const char* const kMusic = "Common/Music/BGM_2.ogg";
constexpr float kLevelSeconds = 300.0f;
constexpr float kFrameInterval = 1.0f / 60.0f;

// The kinds of object a World 1 level holds, in the numbering of LevelLoader.
const KindTable& worldOneKinds() {
    // Built on the first call and kept for the program's life, so a restarted level reuses the
    // same table.
    static const KindTable table{
        "World 1",
        {
            {LevelLoader::kBall, eyeKind({.frame = nullptr, .shape = "eye_w1", .z = 80})},
            {LevelLoader::kPlatform, platformKind({.frame = "Platform_w1.png", .shape = "Platform_w1"})},
            {LevelLoader::kCharacter, creatureKind({.picture = "Common/World_1/1W_Character.png",
                                                    .addAnim = &CharacterNode::addZeveAnim,
                                                    .idleSound = "Common/Sound/sfx/Zeve_Idle.wav",
                                                    .scale = 0.7f})},
            {LevelLoader::kDeadlyBars, deadlyBarKind()},
            {LevelLoader::kStar, starKind()},
            {LevelLoader::kBar, barKind()},
            {LevelLoader::kTeleport, teleportKind()},
            {LevelLoader::kSaw, sawKind({.addAnim = &SawAnimNode::addSawCreature,
                                         .scale = 1.0f,
                                         .idleSound = "Common/Sound/sfx/sfx_saw_character_Idle_sound.wav"})},
            {LevelLoader::kMovingPlatform,
             cradleKind({.frame = "MovingPlatform_w1.png", .body = b2_staticBody})},
        }};
    return table;
}

// The segments of a drawn rope: a blinking rope creature the size of the rope picture, centred on
// its body, so a saw's box can be tested against it.
engine::Node* makeRopeSegment() {
    RopeAnimNode* segment = RopeAnimNode::create();
    segment->addAnim();
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->findSpriteFrame("rope_creature.png")) {
        // If the cache has no such frame, the segment is still returned, with the size and anchor
        // it was created with.
        segment->setContentSize(frame->getOriginalSize());
        segment->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // The order matters: the centre is worked out from the segment after its size and anchor
        // are set.
        if (segment->m_pAnim)
            segment->m_pAnim->setPosition(ObjectSprites::centreOf(segment));
    }
    return segment;
}

}  // namespace

// Builds a complete, running level: the layer goes into the scene first, then initAll fills it. A
// restart comes here too, after removeAll has taken the old level down.
engine::Scene* VEXO_InGameScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_InGameScene* gameLayer = VEXO_InGameScene::create();
    scene->addChild(gameLayer, 1);
    // Set before initAll, so code that runs during the build and reads layer finds the new scene.
    // From here on the old scene's destructor no longer matches layer and leaves the statics
    // alone.
    layer = gameLayer;
    currentScene = scene;
    gameLayer->initAll();

    // initAll registers the background observers before this overlay exists, so pauseIt and
    // resumeIt have to test igmLayer for null.
    igmLayer = InGameOverlays::addPauseMenu(gameLayer, gameLayer);
    godModeLayer = InGameOverlays::addGodModePanel(gameLayer, gameLayer);
    return scene;
}

VEXO_InGameScene::~VEXO_InGameScene() {
    // A scene dropped without its clean-up (the end of the program) still lets go of what it owns,
    // of its observers and of the statics that point at it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // deactivateTouch goes through the director, so it is skipped once that is gone.
    if (engine::Director::hasInstance())
        deactivateTouch();
    // After removeAll this pointer and m_pTimeMode are null, so the usual exits free nothing
    // twice.
    delete m_pLevelLoader;
    m_pLevelLoader = nullptr;
    if (m_pTimeMode)
        m_pTimeMode->release();
    // A restart builds the new scene before the old one is destroyed; without this test the old
    // destructor would wipe the new scene's pointers.
    if (layer == this) {
        layer = nullptr;
        currentScene = nullptr;
        igmLayer = nullptr;
        godModeLayer = nullptr;
    }
}

bool VEXO_InGameScene::init() {
    if (!Layer::init())
        return false;
    m_szWin = engine::Director::getInstance()->getWinSize();
    return true;
}

// The order of the steps carries dependencies. The tutorial flags are set before loadLevel, which
// reads isFTUEMode1_7; physics is set up before the objects are built; loadAssets runs the loader
// before loadLevel reads its records; and the timer comes late, so the countdown starts with a
// finished level.
void VEXO_InGameScene::initAll() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);

    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    // Both handlers capture this, so removeAll and the destructor have to take the observers out
    // again before the scene goes.
    notifications->addObserver(this, "APP_IN_BACKGROUND", [this] { pauseIt(nullptr); });
    notifications->addObserver(this, "APP_IN_FOREGROUND", [this] { resumeIt(nullptr); });

    m_nLaunchState = kLaunchIdle;
    m_nGodModeSoundId = kNoSound;
    m_nPanelState = 0;
    m_pPowerBar = nullptr;
    m_pArrow = nullptr;

    // These flags are static and outlive a scene, so a level left in mid-tutorial would otherwise
    // pass its step on to the next one.
    FTUENode::isFTUEMode1_1 = FTUENode::isFTUEMode1_4 = FTUENode::isFTUEMode1_5 = FTUENode::isFTUEMode1_7 =
        false;
    FTUENode::cntr1_1 = FTUENode::cntr1_4 = 0;
    const int level = LevelLoader::m_nCurrLevel;
    if (level == 1 || level == 4 || level == 5 || level == 7) {
        FTUENode* tutorial = FTUENode::getInstance();
        if (level == 1)
            tutorial->addWorld_1FTUEAnim();
        else
            tutorial->addAnim();
        if ((level == 4 || level == 7) && tutorial->getHand())
            tutorial->getHand()->setScale(0.5f);
        // The hand stands at the centre of the screen; the node stays at the origin, because the
        // tutorial's label positions are screen positions.
        if (tutorial->getHand())
            tutorial->getHand()->setPosition(engine::Point(240.0f, 427.0f));
        addChild(tutorial, 100);
        if (level == 1) {
            FTUENode::isFTUEMode1_1 = true;
            tutorial->playNext1_1();
        } else if (level == 4) {
            // No step is played yet: startAngleMeter plays the first one when the eye rests in a
            // cradle.
            FTUENode::isFTUEMode1_4 = true;
        } else if (level == 5) {
            FTUENode::isFTUEMode1_5 = true;
            tutorial->playNext1_5();
        } else {
            FTUENode::isFTUEMode1_7 = true;
            tutorial->playNext1_7();
        }
    }

    m_bGameOver = false;
    m_nStarsCollected = 0;
    m_pBallSprite = nullptr;
    activateTouch();
    m_bGodModeActive = false;
    initGodModeItems();
    setKeypadEnabled(true);

    MyPhysics::ropeSegmentFactory = makeRopeSegment;
    MyPhysics::getInstance()->initPhysics(kShapes);

    loadAssets();
    addBackground();
    loadLevel();
    addHUD();
    addBoundary();
    startGameLoop();

    m_bTouchPending = false;
    resetTouch();

    m_pTimeMode = TimeMode::create();
    // This extra reference keeps the timer valid when the children are removed; removeAll or the
    // destructor gives it back.
    m_pTimeMode->retain();
    m_pTimeMode->display(engine::Point(200.0f, 800.0f));
    m_pTimeMode->startTimer(kLevelSeconds);
    addChild(m_pTimeMode);

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // removeAll stops the effects but not the music, so after a restart the track plays on instead
    // of starting over.
    if (!audio->isBackgroundMusicPlaying())
        audio->playBackgroundMusic(kMusic, true);

    SocialPluginManager::logScreenName(
        "World_1 Level_" + std::to_string(VEXO_LevelSelectionScene::m_nCurrentLevelId) + " Screen");
    engine::log("Level %d started", LevelLoader::m_nCurrLevel);
}

void VEXO_InGameScene::loadAssets() {
    m_pLevelLoader = new LevelLoader();
    m_pLevelLoader->Load(1);
}

void VEXO_InGameScene::addBackground() {
    engine::Sprite* background = engine::Sprite::create("Common/World_1/BG_1.png");
    background->setAnchorPoint(engine::Point(0.0f, 0.0f));
    background->setPosition(engine::Point(0.0f, 0.0f));
    addChild(background, -1);
}

void VEXO_InGameScene::loadLevel() {
    m_nObjectCount = static_cast<int>(LevelLoader::moduleData.size());
    m_vTeleports.clear();
    TeleportAnimNode::teleportMap.clear();
    // A swap cut short by the end of the last level must not block every swap of this one.
    TeleportAnimNode::actionDone = 0;
    // buildObjects reports through this struct: the sprites, the eye with its body and animation,
    // the creature and the teleports are taken over into the members below.
    LevelBuild build;
    build.layer = this;
    // m_pEyeAnim is filled in only after buildObjects returns, so a call during the build does
    // nothing.
    build.spawnEye = [this] { spawnEye(); };
    buildObjects(worldOneKinds(), objectRecordsOf(LevelLoader::moduleData), build);
    m_vItems = std::move(build.items);
    m_pBallSprite = build.eye;
    m_pEyeBody = build.eyeBody;
    m_pEyeAnim = build.eyeAnim;
    m_pGodModeGlow = build.eyeGlow;
    m_pCharacterNode = build.creature;
    m_nIdleSoundId = build.creatureIdleSound;
    m_vTeleports = std::move(build.teleports);
    // Pairing needs the full list, so it waits until the whole level has been built.
    processTeleport();
    if (FTUENode::isFTUEMode1_7)
        pointTutorialHandAtSwitchableTeleport();
}

void VEXO_InGameScene::pointTutorialHandAtSwitchableTeleport() {
    // The hand taps the teleport the hint is about, not the middle of the sky.
    engine::ClipPlayer* hand = FTUENode::getInstance()->getHand();
    // The first switchable teleport with a sprite gets the hand and ends the search; if there is
    // none, the hand stays at the centre set in initAll.
    for (TeleportAnimNode* teleport : m_vTeleports) {
        if (!hand || !teleport->isSwitchable() || !teleport->m_pTeleportSprite)
            continue;
        // boundingBox is in the parent's coordinates, so the parent converts its middle to world
        // space. A box from x 100 to x 160 gives x 130 before the conversion.
        const engine::Rect box = teleport->m_pTeleportSprite->boundingBox();
        hand->setPosition(teleport->m_pTeleportSprite->getParent()->convertToWorldSpace(
            engine::Point(box.getMidX(), box.getMidY())));
        return;
    }
}

void VEXO_InGameScene::processTeleport() {
    pairTeleports(m_vTeleports);
}

void VEXO_InGameScene::spawnEye() {
    if (m_pEyeAnim)
        m_pEyeAnim->playSpawnAnim_1();
}

void VEXO_InGameScene::addHUD() {
    addPauseButton();
    addRestartButton();
    addMenuCloseButton();
}

void VEXO_InGameScene::addPauseButton() {
    m_pPauseButton = HudButtons::addPauseButton(this, this);
}

void VEXO_InGameScene::addRestartButton() {
    m_pRestartButton = HudButtons::addRestartButton(this, this);
}

void VEXO_InGameScene::addBoundary() {
    LevelWalls::addCeiling();
    LevelWalls::addSideWalls(m_szWin);
}

void VEXO_InGameScene::initGodModeItems() {
    const GodModeButton button = addGodModeButton(this);
    m_pGodModeButtonArea = button.area;
    m_pPowerUpButton = button.anim;
}

void VEXO_InGameScene::startGameLoop() {
    schedule([this](float dt) { updateGameLoop(dt); }, "updateGameLoop", kFrameInterval);
}

void VEXO_InGameScene::stopGameLoop() {
    unschedule("updateGameLoop");
}

void VEXO_InGameScene::activateTouch() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

void VEXO_InGameScene::deactivateTouch() {
    // Called from pausing, removeAll and the destructor, so it can run when the layer is already
    // unregistered.
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}
