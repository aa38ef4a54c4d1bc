// VEXO_World2Scene: the scene, its statics and the building of a level.
#include "Game/VEXO_World2Scene.h"

#include <cstdio>
#include <string>

#include "Game/BubbleAnimNode.h"
#include "Game/CharacterNode.h"
#include "Game/EyeAnimNode.h"
#include "Game/FTUENode.h"
#include "Game/GodModeGlowAnimNode.h"
#include "Game/MyPhysics.h"
#include "Game/PowerUpButtonAnimNode.h"
#include "Game/Saw.h"
#include "Game/ShellAnimNode.h"
#include "Game/StarAnimNode.h"
#include "Game/TeleportAnimNode.h"
#include "Game/TentacleHead.h"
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

void hideObjectSprite(engine::Node* sprite) {
    sprite->setCascadeOpacityEnabled(false);
    sprite->setOpacity(0);
}

engine::Sprite* frameSprite(const std::string& frameName) {
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

// A picture named by the level: the name as written, or with ".png" when the sheet has that.
std::string frameOf(const std::string& name) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->findSpriteFrame(name))
        return name;
    return name + ".png";
}

engine::Point centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Point(size.width / 2.0f, size.height / 2.0f);
}

// The head picture and its release handle (none for a static head) by facing.
struct HeadPictures {
    const char* head;
    const char* handle;
    engine::Point handleAt;
};

HeadPictures headPictures(int facing) {
    switch (facing) {
        case TentacleHead::kLeft:
            return {"tentacle_head_lt_handle.png", "tentacle_head.png", engine::Point(40.0f, 40.0f)};
        case TentacleHead::kRight:
            return {"tentacle_head_rt_handle.png", "rt_st_head.png", engine::Point(100.0f, 40.0f)};
        case TentacleHead::kStatic:
            return {"tentacle_head.png", nullptr, engine::Point()};
        default:
            return {"tentacle_head_dwn_handle.png", "tentacle_head.png", engine::Point(40.0f, 40.0f)};
    }
}

// Where the open shell sits on a head of width w and height h.
engine::Point shellPlace(int facing, float w, float h) {
    switch (facing) {
        case TentacleHead::kLeft:
            return engine::Point(w - 95.0f, h / 2.0f - 8.0f);
        case TentacleHead::kRight:
            return engine::Point(w - 35.0f, h / 2.0f - 8.0f);
        default:
            return engine::Point(w - 44.0f, h / 2.0f - 31.0f);
    }
}

}  // namespace

engine::Scene* VEXO_World2Scene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_World2Scene* gameLayer = VEXO_World2Scene::create();
    layer = gameLayer;
    scene->addChild(gameLayer, 1);

    igmLayer = VEXO_IGMLayer::create();
    igmLayer->m_pListener = gameLayer;
    igmLayer->setVisible(false);
    gameLayer->addChild(igmLayer, 200);

    godModeLayer_w2 = VEXO_GodModeLayer::create();
    godModeLayer_w2->m_pListener = gameLayer;
    godModeLayer_w2->setVisible(false);
    gameLayer->addChild(godModeLayer_w2, 150);
    return scene;
}

VEXO_World2Scene::~VEXO_World2Scene() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (engine::Director::hasInstance())
        deactivateTouch();
    delete m_pLevelLoader;
    m_pLevelLoader = nullptr;
    if (m_pTimeMode)
        m_pTimeMode->release();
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

void VEXO_World2Scene::initAll() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    m_pTutorialHead = nullptr;

    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    notifications->addObserver(this, "APP_IN_BACKGROUND", [this] { pauseIt(nullptr); });
    notifications->addObserver(this, "APP_IN_FOREGROUND", [this] { resumeIt(nullptr); });

    m_nPanelState = 0;
    m_bGodModeActive = false;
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
    m_pTimeMode->retain();
    m_pTimeMode->display(engine::Point(200.0f, 800.0f));
    m_pTimeMode->startTimer(kLevelSeconds);
    addChild(m_pTimeMode);

    schedule([this](float dt) { updateGameLoop(dt); }, "updateGameLoop", kFrameInterval);

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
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

engine::Sprite* VEXO_World2Scene::processSprite(const std::string& frameName, int i) {
    const ModuleData& record = LevelLoader::moduleData[static_cast<size_t>(i)];
    engine::Sprite* sprite = frameSprite(frameName);
    if (!sprite) {
        // A picture the sheet does not have: an empty sprite keeps record i and sprite i aligned.
        engine::log("Level %d: object %d has no picture \"%s\"", LevelLoader::m_nCurrLevel, i,
                    frameName.c_str());
        sprite = engine::Sprite::create();
    }
    sprite->setAnchorPoint(engine::Point(0.0f, 0.0f));
    sprite->setPosition(engine::Point(static_cast<float>(record.m_nX),
                                      static_cast<float>(record.m_nY) - sprite->getContentSize().height));
    sprite->setTag(record.m_nObjectType);
    m_vItems.push_back(sprite);
    addChild(sprite, 2);
    return sprite;
}

void VEXO_World2Scene::loadLevel() {
    m_fLaunchAngle = 0.0f;
    m_fLaunchPower = 0.0f;
    m_nLaunchState = kLaunchIdle;
    m_bTouchOnTentacleHead = false;
    m_nObjectCount = static_cast<int>(LevelLoader::moduleData.size());
    m_vTeleports.clear();
    TeleportAnimNode::teleportMap.clear();
    TeleportAnimNode::actionDone = 0;
    for (int i = 0; i < m_nObjectCount; ++i)
        addObject(LevelLoader::moduleData[static_cast<size_t>(i)], i);
    processTeleport();
}

void VEXO_World2Scene::addObject(const ModuleData& record, int i) {
    MyPhysics* physics = MyPhysics::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    switch (record.m_nObjectType) {
        case LevelLoader::kBall: {
            engine::Sprite* eye = processSprite("w2_eye.png", i);
            reorderChild(eye, 100);
            m_pBallSprite = eye;
            ballPhysicsBody = physics->addPhysicsBody(eye, "w2_eye", 1, b2_dynamicBody);
            m_pGodModeGlow = GodModeGlowAnimNode::create();
            m_pGodModeGlow->addAnim();
            m_pGodModeGlow->setPosition(centreOf(eye));
            m_pGodModeGlow->setVisible(false);
            eye->addChild(m_pGodModeGlow, 5);
            m_pEyeAnim = EyeAnimNode::create();
            m_pEyeAnim->addAnim();
            m_pEyeAnim->setPosition(centreOf(eye));
            eye->addChild(m_pEyeAnim);
            hideObjectSprite(eye);
            runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                               engine::CallFunc::create([this] { spawnEye(); })));
            break;
        }
        case LevelLoader::kPlatform: {
            engine::Sprite* platform = processSprite("w2_eye_platform.png", i);
            platformBodySpite = platform;
            platformPhysicsBody = physics->addPhysicsBody(platform, "w2_eye_platform", 1, b2_staticBody);
            break;
        }
        case LevelLoader::kTentacleHead: {
            int headsBefore = static_cast<int>(TentacleHead::tentacleHeadList.size());
            addTentacleHead(record, i, headsBefore);
            break;
        }
        case LevelLoader::kTeleport: {
            engine::Sprite* sprite = processSprite(frameOf(record.m_strPngName), i);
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
        case LevelLoader::kMovingPlatform: {
            engine::Sprite* pad = processSprite("w2_MovingPlatform.png", i);
            physics->addPhysicsBody(pad, record.m_strPngName, 1, b2_staticBody);
            const float w = pad->getContentSize().width;
            engine::Sprite* collider = frameSprite("movingplatformcollider.png");
            collider->setPosition(engine::Point(w / 2.0f, 40.0f));
            hideObjectSprite(collider);
            pad->addChild(collider, 0, i);
            engine::Sprite* holder = frameSprite("XYZ.png");
            holder->setPosition(engine::Point(w / 2.0f, 5.0f));
            hideObjectSprite(holder);
            pad->addChild(holder, 0, i + 1000);
            if (record.m_nMovingPlatformPath != SawPath::Static) {
                Saw::getInstance()->initPath(pad,
                                             static_cast<SawPath::SawPathType>(record.m_nMovingPlatformPath),
                                             static_cast<float>(record.m_nMovingPlatformDis),
                                             record.m_fMovingPlatformTime, engine::Point(50.0f, 50.0f));
            }
            break;
        }
        case LevelLoader::kTentacleBar:
            processSprite(frameOf(record.m_strPngName), i);
            break;
        case LevelLoader::kGrassSmall:
            addGrass(record, i, "deadlygrasssmallcollider.png", 25.0f);
            break;
        case LevelLoader::kGrassLarge:
            addGrass(record, i, "deadlygrasslargecollider.png", 30.0f);
            break;
        case LevelLoader::kCharacter: {
            engine::Sprite* dizu = engine::Sprite::create("Common/World_2/W2_Character.png");
            if (!dizu)
                dizu = engine::Sprite::create();
            dizu->setAnchorPoint(engine::Point(0.0f, 0.0f));
            dizu->setPosition(engine::Point(static_cast<float>(record.m_nX),
                                            static_cast<float>(record.m_nY) - dizu->getContentSize().height));
            dizu->setTag(record.m_nObjectType);
            m_vItems.push_back(dizu);
            addChild(dizu, 2);
            hideObjectSprite(dizu);
            m_pCharacterNode = CharacterNode::create();
            m_pCharacterNode->addDizuAnim();
            m_pCharacterNode->setPosition(engine::Point(48.0f, 108.0f));
            dizu->addChild(m_pCharacterNode);
            m_nIdleSoundId = audio->playEffect("Common/Sound/sfx/Dizu_Idle.wav", true);
            dizu->setScale(0.7f);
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
        default: {
            // Not a World 2 object: an empty hidden stand-in keeps record i and sprite i aligned.
            engine::log("Level %d: object %d (\"%s\") is not a World 2 object", LevelLoader::m_nCurrLevel, i,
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

void VEXO_World2Scene::addTentacleHead(const ModuleData& record, int i, int headsBefore) {
    const int facing = record.m_nFacing;
    const HeadPictures pictures = headPictures(facing);
    engine::Sprite* sprite = processSprite(pictures.head, i);

    BubbleAnimNode* bubble = BubbleAnimNode::create();
    bubble->addAnim();
    addChild(bubble);

    ShellAnimNode* shell = ShellAnimNode::create();
    auto* head = new TentacleHead(sprite->getPosition(), sprite);
    if (facing == TentacleHead::kStatic) {
        // A static head shows its own picture; its shell is made but never placed on it.
        shell->addAnim(0);
        shell->setVisible(false);
        head->addChild(shell);
    } else {
        shell->addAnim(facing < 0 ? TentacleHead::kDown : facing);
        const engine::Size size = sprite->getContentSize();
        shell->setPosition(shellPlace(facing, size.width, size.height));
        hideObjectSprite(sprite);
        sprite->addChild(shell);
    }
    sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
    sprite->setRotation(static_cast<float>(record.m_nAngle));

    head->m_pShell = shell;
    head->m_pBubble = bubble;
    head->m_nFacing = facing < 0 ? TentacleHead::kDown : facing;
    head->setScrollable(record.m_nIsScroll != 0,
                        b2Vec2(static_cast<float>(record.m_nXAxis), static_cast<float>(record.m_nYAxis)),
                        record.m_fTranslation);
    if (record.m_nIsScroll != 0 && pictures.handle) {
        engine::Sprite* handle = frameSprite(pictures.handle);
        if (handle) {
            handle->setPosition(pictures.handleAt);
            hideObjectSprite(handle);
            handle->setTag(headsBefore);
            sprite->addChild(handle);
        }
    }
    addChild(head, 6);
}

void VEXO_World2Scene::addGrass(const ModuleData& record, int i, const char* collider, float colliderY) {
    engine::Sprite* grass = processSprite(frameOf(record.m_strPngName), i);
    grass->setRotation(static_cast<float>(record.m_nAngle));
    engine::Sprite* area = frameSprite(collider);
    if (!area)
        return;
    area->setPosition(engine::Point(grass->getContentSize().width / 2.0f, colliderY));
    hideObjectSprite(area);
    grass->addChild(area, 0, i);
}

void VEXO_World2Scene::processTeleport() {
    for (size_t i = 0; i + 1 < m_vTeleports.size(); i += 2)
        TeleportAnimNode::teleportMap[m_vTeleports[i]] = m_vTeleports[i + 1];
}

void VEXO_World2Scene::spawnEye() {
    if (m_pEyeAnim)
        m_pEyeAnim->playSpawnAnim_2();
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

void VEXO_World2Scene::addHUD() {
    m_pPauseButton = hudButton(this, "Pause_Btn_Normal.png", "Pause_Btn_Select.png",
                               engine::Point(370.0f, 690.0f), kPauseButton);
    addChild(m_pPauseButton, 5);
    m_pRestartButton = hudButton(this, "Restart_Btn_Normal.png", "Restart_Btn_Select.png",
                                 engine::Point(-10.0f, 690.0f), kRestartButton);
    addChild(m_pRestartButton, 5);
}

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
        walls->CreateFixture(&fixture);
    }
}

void VEXO_World2Scene::initGodModeItems() {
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

void VEXO_World2Scene::activateTouch() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void VEXO_World2Scene::deactivateTouch() {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}
