// VEXO_InGameScene: the scene, its statics and the building of a level.
#include "Game/VEXO_InGameScene.h"

#include <cstdio>
#include <string>

#include "Game/CharacterNode.h"
#include "Game/DeadlyGrassAnimNode.h"
#include "Game/EyeAnimNode.h"
#include "Game/FTUENode.h"
#include "Game/GodModeGlowAnimNode.h"
#include "Game/MyPhysics.h"
#include "Game/PowerUpButtonAnimNode.h"
#include "Game/RopeAnimNode.h"
#include "Game/Saw.h"
#include "Game/SawAnimNode.h"
#include "Game/StarAnimNode.h"
#include "Game/TeleportAnimNode.h"
#include "Game/TimeMode.h"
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

// Invisible but still carrying its box, its body and a visible actor child.
void hideObjectSprite(engine::Node* sprite) {
    sprite->setCascadeOpacityEnabled(false);
    sprite->setOpacity(0);
}

engine::Sprite* frameSprite(const std::string& frameName) {
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

// The record's frame: "%s.png" of its picture name.
std::string pictureOf(const ModuleData& record) {
    char name[256];
    std::snprintf(name, sizeof name, "%s.png", record.m_strPngName.c_str());
    return name;
}

engine::Point centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Point(size.width / 2.0f, size.height / 2.0f);
}

// The segments of a drawn rope: a blinking rope creature the size of the rope picture, centred on
// its body, so a saw's box can be tested against it.
engine::Node* makeRopeSegment() {
    RopeAnimNode* segment = RopeAnimNode::create();
    segment->addAnim();
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->findSpriteFrame("rope_creature.png")) {
        segment->setContentSize(frame->getOriginalSize());
        segment->setAnchorPoint(engine::Point(0.5f, 0.5f));
        if (segment->m_pAnim)
            segment->m_pAnim->setPosition(centreOf(segment));
    }
    return segment;
}

}  // namespace

engine::Scene* VEXO_InGameScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_InGameScene* gameLayer = VEXO_InGameScene::create();
    scene->addChild(gameLayer, 1);
    layer = gameLayer;
    currentScene = scene;
    gameLayer->initAll();

    igmLayer = VEXO_IGMLayer::create();
    igmLayer->m_pListener = gameLayer;
    igmLayer->setVisible(false);
    gameLayer->addChild(igmLayer, 200);

    godModeLayer = VEXO_GodModeLayer::create();
    godModeLayer->m_pListener = gameLayer;
    godModeLayer->setVisible(false);
    gameLayer->addChild(godModeLayer, 150);
    return scene;
}

VEXO_InGameScene::~VEXO_InGameScene() {
    // A scene dropped without its clean-up (the end of the program) still lets go of what it owns,
    // of its observers and of the statics that point at it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (engine::Director::hasInstance())
        deactivateTouch();
    delete m_pLevelLoader;
    m_pLevelLoader = nullptr;
    if (m_pTimeMode)
        m_pTimeMode->release();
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

void VEXO_InGameScene::initAll() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);

    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    notifications->addObserver(this, "APP_IN_BACKGROUND", [this] { pauseIt(nullptr); });
    notifications->addObserver(this, "APP_IN_FOREGROUND", [this] { resumeIt(nullptr); });

    m_nLaunchState = kLaunchIdle;
    m_nGodModeSoundId = kNoSound;
    m_nPanelState = 0;
    m_pPowerBar = nullptr;
    m_pArrow = nullptr;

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
    m_pTimeMode->retain();
    m_pTimeMode->display(engine::Point(200.0f, 800.0f));
    m_pTimeMode->startTimer(kLevelSeconds);
    addChild(m_pTimeMode);

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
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

engine::Sprite* VEXO_InGameScene::processSprite(const std::string& frameName, int i) {
    const ModuleData& record = LevelLoader::moduleData[static_cast<size_t>(i)];
    engine::Sprite* sprite = frameSprite(frameName);
    sprite->setAnchorPoint(engine::Point(0.0f, 0.0f));
    sprite->setPosition(engine::Point(static_cast<float>(record.m_nX),
                                      static_cast<float>(record.m_nY) - sprite->getContentSize().height));
    sprite->setTag(record.m_nObjectType);
    m_vItems.push_back(sprite);
    addChild(sprite, 2);
    return sprite;
}

void VEXO_InGameScene::loadLevel() {
    m_nObjectCount = static_cast<int>(LevelLoader::moduleData.size());
    m_vTeleports.clear();
    TeleportAnimNode::teleportMap.clear();
    // A swap cut short by the end of the last level must not block every swap of this one.
    TeleportAnimNode::actionDone = 0;
    for (int i = 0; i < m_nObjectCount; ++i)
        addObject(LevelLoader::moduleData[static_cast<size_t>(i)], i);
    processTeleport();
}

void VEXO_InGameScene::addObject(const ModuleData& record, int i) {
    MyPhysics* physics = MyPhysics::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    const std::string picture = pictureOf(record);
    switch (record.m_nObjectType) {
        case LevelLoader::kBall: {
            engine::Sprite* eye = processSprite(picture, i);
            reorderChild(eye, 80);
            m_pBallSprite = eye;
            m_pEyeBody = physics->addPhysicsBody(eye, "eye_w1", 1, b2_dynamicBody);
            m_pGodModeGlow = GodModeGlowAnimNode::create();
            m_pGodModeGlow->addAnim();
            m_pGodModeGlow->setPosition(centreOf(eye));
            m_pGodModeGlow->setVisible(false);
            eye->addChild(m_pGodModeGlow, 5);
            hideObjectSprite(eye);
            m_pEyeAnim = EyeAnimNode::create();
            m_pEyeAnim->addAnim();
            m_pEyeAnim->setPosition(centreOf(eye));
            eye->addChild(m_pEyeAnim);
            runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                               engine::CallFunc::create([this] { spawnEye(); })));
            break;
        }
        case LevelLoader::kPlatform: {
            engine::Sprite* platform = processSprite("Platform_w1.png", i);
            physics->addPhysicsBody(platform, "Platform_w1", 1, b2_staticBody);
            break;
        }
        case LevelLoader::kCharacter: {
            engine::Sprite* zeve = engine::Sprite::create("Common/World_1/1W_Character.png");
            zeve->setAnchorPoint(engine::Point(0.0f, 0.0f));
            zeve->setPosition(engine::Point(static_cast<float>(record.m_nX),
                                            static_cast<float>(record.m_nY) - zeve->getContentSize().height));
            zeve->setTag(record.m_nObjectType);
            m_vItems.push_back(zeve);
            addChild(zeve, 2);
            m_pCharacterNode = CharacterNode::create();
            m_pCharacterNode->addZeveAnim();
            m_pCharacterNode->setPosition(engine::Point(48.0f, 108.0f));
            zeve->addChild(m_pCharacterNode);
            m_nIdleSoundId = audio->playEffect("Common/Sound/sfx/Zeve_Idle.wav", true);
            zeve->setScale(0.7f);
            hideObjectSprite(zeve);
            break;
        }
        case LevelLoader::kDeadlyBars: {
            engine::Sprite* bar = processSprite(picture, i);
            const engine::Point p = bar->getPosition();
            const float w = bar->getContentSize().width;
            DeadlyGrassAnimNode* grass = DeadlyGrassAnimNode::create();
            grass->addAnim();
            if (record.m_strPngName == "Deadlybar_horizontal_large") {
                grass->playAnim(1);
                grass->setPosition(engine::Point(p.x + w / 2.0f, p.y + 50.0f));
            } else if (record.m_strPngName == "Deadlybar_horizontal") {
                grass->playAnim(2);
                grass->setPosition(engine::Point(p.x + w / 2.0f + 40.0f, p.y + 60.0f));
            } else if (record.m_strPngName == "Deadlybar_horizontal_small") {
                grass->playAnim(3);
                grass->setPosition(engine::Point(p.x + w / 2.0f + 50.0f, p.y + 50.0f));
            }
            grass->setAnchorPoint(engine::Point(0.0f, 0.0f));
            grass->setTag(i);
            addChild(grass);
            hideObjectSprite(bar);
            audio->playEffect("Common/Sound/sfx/sfx_electrified_grass_sound.wav", true);
            break;
        }
        case LevelLoader::kStar: {
            engine::Sprite* star = processSprite("Star.png", i);
            StarAnimNode* node = StarAnimNode::create();
            node->addIdleAnim();
            node->setScale(0.65f);
            const engine::Point p = star->getPosition();
            const engine::Size size = star->getContentSize();
            node->setPosition(engine::Point(p.x + size.width / 2.0f, p.y + size.height / 2.0f));
            addChild(node);
            hideObjectSprite(star);
            star->setUserData(node);
            break;
        }
        case LevelLoader::kBar: {
            engine::Sprite* bar = processSprite(picture, i);
            physics->addPhysicsBody(bar, record.m_strPngName, 1, b2_staticBody);
            break;
        }
        case LevelLoader::kTeleport: {
            engine::Sprite* sprite = processSprite(picture, i);
            sprite->setScale(0.7f);
            hideObjectSprite(sprite);
            TeleportAnimNode* teleport = TeleportAnimNode::create(sprite, record.m_nIsScroll == 1 ? 1 : 0);
            teleport->setPosition(sprite->getPosition() + engine::Point(70.0f, 35.0f));
            const int n = static_cast<int>(m_vTeleports.size());
            if (n % 2 == 1)
                teleport->addOutAnim(n);
            else
                teleport->addInAnim(n);
            addChild(teleport, 70);
            m_vTeleports.push_back(teleport);
            break;
        }
        case LevelLoader::kSaw: {
            engine::Sprite* saw = processSprite("saw.png", i);
            hideObjectSprite(saw);
            SawAnimNode* creature = SawAnimNode::create();
            creature->addSawCreature();
            creature->setScale(1.0f);
            creature->setPosition(engine::Point(37.0f, 36.0f));
            creature->setTag(i);
            saw->addChild(creature);
            saw->setUserData(creature);
            if (record.m_nSawPath != SawPath::Static) {
                Saw::getInstance()->initPath(saw, static_cast<SawPath::SawPathType>(record.m_nSawPath),
                                             static_cast<float>(record.m_nDistance), record.m_fSawTime,
                                             engine::Point(50.0f, 50.0f));
            }
            audio->playEffect("Common/Sound/sfx/sfx_saw_character_Idle_sound.wav", true);
            break;
        }
        case LevelLoader::kMovingPlatform: {
            engine::Sprite* cradle = processSprite("MovingPlatform_w1.png", i);
            physics->addPhysicsBody(cradle, record.m_strPngName, 1, b2_staticBody);
            const float w = cradle->getContentSize().width;
            engine::Sprite* collider = frameSprite("movingplatformcollider.png");
            collider->setPosition(engine::Point(w / 2.0f, 40.0f));
            hideObjectSprite(collider);
            cradle->addChild(collider, 0, i);
            engine::Sprite* holder = frameSprite("XYZ.png");
            holder->setPosition(engine::Point(w / 2.0f, 5.0f));
            hideObjectSprite(holder);
            cradle->addChild(holder, 0, i + 1000);
            if (record.m_nMovingPlatformPath != SawPath::Static) {
                Saw::getInstance()->initPath(cradle,
                                             static_cast<SawPath::SawPathType>(record.m_nMovingPlatformPath),
                                             static_cast<float>(record.m_nMovingPlatformDis),
                                             record.m_fMovingPlatformTime, engine::Point(50.0f, 50.0f));
            }
            break;
        }
        default: {
            // Not a World 1 object: an empty hidden stand-in keeps record i and sprite i aligned.
            engine::log("Level %d: object %d (\"%s\") is not a World 1 object", LevelLoader::m_nCurrLevel, i,
                        record.m_strTag.c_str());
            engine::Sprite* standIn = engine::Sprite::create();
            standIn->setTag(record.m_nObjectType);
            standIn->setVisible(false);
            m_vItems.push_back(standIn);
            addChild(standIn, 2);
            break;
        }
    }
}

void VEXO_InGameScene::processTeleport() {
    for (size_t i = 0; i + 1 < m_vTeleports.size(); i += 2)
        TeleportAnimNode::teleportMap[m_vTeleports[i]] = m_vTeleports[i + 1];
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

namespace {
MyButton* hudButton(MyButton::ButtonListener* listener, const char* normal, const char* selected,
                    const engine::Point& position, int tag) {
    auto* button = new MyButton(frameSprite(normal), frameSprite(selected), frameSprite(selected));
    button->m_pListener = listener;
    button->setScale(0.75f);
    button->setPosition(position);
    button->setTag(tag);
    return button;
}
}  // namespace

void VEXO_InGameScene::addPauseButton() {
    m_pPauseButton = hudButton(this, "Pause_Btn_Normal.png", "Pause_Btn_Select.png",
                               engine::Point(370.0f, 690.0f), kPauseButton);
    addChild(m_pPauseButton, 5);
}

void VEXO_InGameScene::addRestartButton() {
    m_pRestartButton = hudButton(this, "Restart_Btn_Normal.png", "Restart_Btn_Select.png",
                                 engine::Point(-10.0f, 690.0f), kRestartButton);
    addChild(m_pRestartButton, 5);
}

void VEXO_InGameScene::addBoundary() {
    b2World* world = MyPhysics::getInstance()->getMyWorld();
    if (world) {
        b2BodyDef ceilingDef;
        b2Body* ceiling = world->CreateBody(&ceilingDef);
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(0.0f, 27.0f), b2Vec2(15.0f, 27.0f));
        b2FixtureDef fixture;
        fixture.shape = &edge;
        fixture.density = 0.0f;
        ceiling->CreateFixture(&fixture);
    }
    const float w = m_szWin.width;
    const float h = m_szWin.height;
    MyPhysics::getInstance()->createBoundary(engine::Point(0.0f, h / 2.0f), engine::Size(1.0f, h));
    MyPhysics::getInstance()->createBoundary(engine::Point(w, h / 2.0f), engine::Size(1.0f, h));
}

void VEXO_InGameScene::initGodModeItems() {
    m_pGodModeButtonArea = frameSprite("Eye_powerup_normal.png");
    m_pGodModeButtonArea->setPosition(engine::Point(450.0f, 40.0f));
    m_pGodModeButtonArea->setScale(0.5f);
    m_pGodModeButtonArea->setVisible(false);
    addChild(m_pGodModeButtonArea, 5);
    m_pPowerUpButton = PowerUpButtonAnimNode::create();
    m_pPowerUpButton->addAnim();
    m_pPowerUpButton->setPosition(engine::Point(450.0f, 40.0f));
    addChild(m_pPowerUpButton, 5);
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
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}
