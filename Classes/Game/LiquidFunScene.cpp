// LiquidFunScene: the scene, its world and the building of a level from the liquid world's kinds.
#include "Game/LiquidFunScene.h"

#include <string>
#include <utility>

#include "Game/JumpPadManager.h"
#include "Game/Kinds/ObjectRecord.h"
#include "Game/Kinds/PictureKind.h"
#include "Game/LevelLoader.h"
#include "Game/MyFaucetManager.h"
#include "Game/MyParticleSystem.h"
#include "Game/Saw.h"
#include "Game/SawAnimNode.h"
#include "Game/World3Loader.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/physics/ParticleStep.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

// Builds the liquid level and takes it down again. init makes the Box2D world and its walls, then
// initializeAllAssets loads the collision shapes, parses the level and runs a table that gives the
// object types their picture, optional body and follow-up step. Those steps keep the pointers that
// touches and the frame update work on later, and add joints or faucets where a type needs them.
// CleanUp undoes this in a fixed order and has to run before the next scene of this kind is built,
// because both use the same singletons.
int LiquidFunScene::petrolParticleCollidedCount = 0;
int LiquidFunScene::particleCollidedCount = 0;
engine::Point LiquidFunScene::handleTchBeganPos;

namespace {

const char* const kShapes = "Common/World5_2.plist";
constexpr float kPixelsPerMetre = 32.0f;
constexpr float kFrameInterval = 0.016666668f;
constexpr float kRotPlatformLimit = 0.6981317f;  // 40 degrees
constexpr float kRotPlatformTorque = 180.0f;
constexpr float kHalfPi = 1.5707964f;
const engine::Color3B kFaucetColour(0, 190, 250);

// Records count in pixels and Box2D in metres: a record at (240, 400) becomes the point (7.5,
// 12.5).
b2Vec2 recordPoint(const ObjectRecord& record) {
    return b2Vec2(static_cast<float>(record.x) / kPixelsPerMetre,
                  static_cast<float>(record.y) / kPixelsPerMetre);
}

// A static body at `point` with one small circle: the pivot of fans, platforms and rods.
b2Body* anchorBody(b2World* world, b2Vec2 point) {
    // A b2BodyDef is static unless told otherwise, so the pivot holds still under load. The body
    // gets no user data, which makes updateBodies pass over it.
    b2BodyDef def;
    def.position = point;
    b2Body* body = world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.2f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0.2f;
    fixture.density = 0.0f;
    body->CreateFixture(&fixture);
    return body;
}

}  // namespace

engine::Scene* LiquidFunScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(LiquidFunScene::create());
    return scene;
}

LiquidFunScene::~LiquidFunScene() {
    // A scene dropped without its clean-up (the end of the program) still lets go of its world.
    if (!m_bCleanedUp)
        CleanUp();
}

// Builds the whole level before the first frame. The order matters: walls and level objects need
// m_pWorld, and update is scheduled after everything it reads exists.
bool LiquidFunScene::init() {
    if (!Layer::init())
        return false;
    // The counters are static and would carry over from the last attempt: with 7 petrol hits left
    // over, the first pool would blow up after 3 more instead of 10.
    petrolParticleCollidedCount = 0;
    particleCollidedCount = 0;
    engine::Director* director = engine::Director::getInstance();
    director->getTouchDispatcher()->addTargetedDelegate(this, 0, true);

    engine::MenuItemImage* close = engine::MenuItemImage::create(
        "CloseNormal.png", "CloseSelected.png", [this](engine::Ref* sender) { menuCloseCallback(sender); });
    const engine::Size visible = director->getVisibleSize();
    const engine::Point origin = director->getVisibleOrigin();
    const engine::Size closeSize = close->getContentSize();
    // Half the button's size keeps it wholly on screen in the bottom right corner: with origin 0,
    // a visible width of 480 and a button 40 wide, its centre lands at x = 460.
    close->setPosition(
        engine::Point(origin.x + visible.width - closeSize.width / 2.0f, origin.y + closeSize.height / 2.0f));
    engine::Menu* menu = engine::Menu::create(close);
    menu->setPosition(engine::Point(0.0f, 0.0f));
    addChild(menu, 1);

    m_pWorld = new b2World(b2Vec2(0.0f, -10.0f));
    CreateWalls();
    initializeAllAssets();
    addParticleEffectForCharacter();
    schedule([this](float dt) { update(dt); }, "update", kFrameInterval);
    engine::log("Level %d started", LevelLoader::m_nCurrLevel);
    return true;
}

// Closes the level at the top and on both sides but not at the bottom, so whatever rolls off falls
// out. In pixels the edges span x 0 to 480 and reach up to y 854 (26.6875 * 32); the side walls
// start at y 50 (1.5625 * 32).
void LiquidFunScene::CreateWalls() {
    b2BodyDef def;
    b2Body* walls = m_pWorld->CreateBody(&def);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(0.0f, 26.6875f), b2Vec2(15.0f, 26.6875f));
    walls->CreateFixture(&edge, 0.0f);
    // CreateFixture clones the shape it is given, so the same edge can be set anew for the next
    // wall.
    edge.SetTwoSided(b2Vec2(0.0f, 1.5625f), b2Vec2(0.0f, 26.6875f));
    walls->CreateFixture(&edge, 0.0f);
    edge.SetTwoSided(b2Vec2(15.0f, 1.5625f), b2Vec2(15.0f, 26.6875f));
    walls->CreateFixture(&edge, 0.0f);
}

// Makes the static body that createBlocker ties its joint to. The position is in metres, which
// puts it 7680 pixels to the right and 32768 up, where its box meets nothing.
b2Body* LiquidFunScene::createGroundBody() {
    b2BodyDef def;
    def.position.Set(240.0f, 1024.0f);  // far outside the level
    b2Body* ground = m_pWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.9f, 0.9f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0.2f;
    fixture.density = 0.0f;
    ground->CreateFixture(&fixture);
    return ground;
}

// Needs m_pWorld. The shape file is loaded first because the kinds in the table name their shapes,
// and the level is parsed before its records are turned into objects.
void LiquidFunScene::initializeAllAssets() {
    setAccelerometerEnabled(true);
    engine::PhysicsShapeCache::getInstance().addShapesWithFile(kShapes);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create("Common/BG_3.png");
    // Without the picture the level simply goes on with no background.
    if (background) {
        background->setAnchorPoint(engine::Point(0.0f, 0.0f));
        background->setPosition(engine::Point(0.0f, 0.0f));
        addChild(background, -1);
    }
    const struct {
        int tag;
        engine::Point position;
    } buttons[] = {{kReplayButton, engine::Point(400.0f, 800.0f)},
                   {kIdleButton, engine::Point(50.0f, 800.0f)}};
    for (const auto& place : buttons) {
        auto* button = new MyButton(engine::Sprite::create("Common/Replay.png"),
                                    engine::Sprite::create("Common/Replay_two.png"),
                                    engine::Sprite::create("Common/Replay_two.png"));
        // The button reports to this listener, and onClick tells the two buttons apart by the tag
        // set next.
        button->m_pListener = this;
        button->setTag(place.tag);
        button->setPosition(place.position);
        addChild(button);
    }
    (void)win;

    m_pLoader = new World3Loader();
    m_pLoader->Parse(4);
    // This counts the records, while m_sprites holds what was built from them; update checks its
    // index against both.
    m_nObjectCount = static_cast<int>(World3Loader::w3Objects.size());

    using Then = std::function<void(LevelBuild&, const ObjectRecord&, engine::Sprite*, b2Body*)>;
    // Gives the lambdas below one std::function type, so the table entries share a single callback
    // signature.
    const auto then = [](Then step) { return step; };
    // Maps a record's type to the way it is built. The `then` step receives the finished sprite
    // and body while buildObjects is still running, so it can use objects from earlier records but
    // not from later ones.
    const KindTable kinds{
        "Liquid world",
        {
            {World3Loader::kBall, pictureKind({.shape = "%s",
                                               .body = b2_dynamicBody,
                                               .then = then([this](LevelBuild& build, const ObjectRecord&,
                                                                   engine::Sprite* eye, b2Body* body) {
                                                   // The sprite and the body are kept separately
                                                   // because they part company: loseTheEye destroys the
                                                   // body and clears the sprite's user data, but the
                                                   // sprite stays. build.eye hands the eye on to jump
                                                   // pads that follow in the level.
                                                   m_pEyeSprite = eye;
                                                   m_pEyeBody = body;
                                                   eye->setUserData(body);
                                                   build.eye = eye;
                                               })})},
            {World3Loader::kFaucetSpout,
             pictureKind({.then = then([this](LevelBuild&, const ObjectRecord& record, engine::Sprite* spout,
                                              b2Body*) { addFaucet(record, spout, true); })})},
            {World3Loader::kSpoutHandle,
             pictureKind({.picture = "Common/SpoutHandle.png",
                          .shape = "SpoutHandle",
                          .body = b2_dynamicBody,
                          .then = then([this](LevelBuild&, const ObjectRecord&, engine::Sprite*,
                                              b2Body* body) { m_spoutHandleBodies.push_back(body); })})},
            {World3Loader::kFaucetSpoutStatic,
             pictureKind({.then = then([this](LevelBuild&, const ObjectRecord& record, engine::Sprite* spout,
                                              b2Body*) { addFaucet(record, spout, false); })})},
            {World3Loader::kW5Obstacles, pictureKind({.shape = "%s", .then = nullptr})},
            {World3Loader::kWindFan, pictureKind({.shape = "%s",
                                                  .body = b2_dynamicBody,
                                                  .then = then([this](LevelBuild&, const ObjectRecord& record,
                                                                      engine::Sprite* fan, b2Body* body) {
                                                      createWindFan(body, recordPoint(record), fan);
                                                  })})},
            {World3Loader::kW5ObstaclesBlocker,
             pictureKind({.shape = "%s",
                          .then = then([this](LevelBuild&, const ObjectRecord&, engine::Sprite*,
                                              b2Body* body) { createBlocker(body); })})},
            {World3Loader::kRock,
             pictureKind({.shape = "%s",
                          .body = b2_dynamicBody,
                          .then = then([this](LevelBuild&, const ObjectRecord&, engine::Sprite* rock,
                                              b2Body*) { m_pRockSprite = rock; })})},
            {World3Loader::kMotorSwitch, pictureKind({.shape = "%s", .then = nullptr})},
            {World3Loader::kW5ObstaclesDynamic,
             pictureKind({.shape = "%s", .body = b2_dynamicBody, .then = nullptr})},
            {World3Loader::kRotPlatform,
             pictureKind({.shape = "%s",
                          .body = b2_dynamicBody,
                          .then = then([this](LevelBuild&, const ObjectRecord& record,
                                              engine::Sprite* platform, b2Body* body) {
                              createRotatingPlatformJoint(body, recordPoint(record), platform);
                          })})},
            {World3Loader::kAnchoredRod,
             pictureKind({.shape = "%s",
                          .body = b2_dynamicBody,
                          .then = then([this](LevelBuild&, const ObjectRecord& record, engine::Sprite* rod,
                                              b2Body* body) {
                              createAnchoredRod(body, recordPoint(record), rod, record.spoutFacing);
                          })})},
            // The eye must come earlier in the file: a pad made before it has no eye to push.
            {World3Loader::kJumpPad,
             pictureKind(
                 {.shape = "%s",
                  .then = then([](LevelBuild& build, const ObjectRecord&, engine::Sprite* pad, b2Body*) {
                      JumpPadManager::getInstance()->addJumpPad(pad, build.eye);
                  })})},
            {World3Loader::kPlatform,
             pictureKind({.picture = "Common/Platform.png",
                          .shape = "Platform",
                          .opacity = 50,
                          .then = then([this](LevelBuild&, const ObjectRecord&, engine::Sprite*,
                                              b2Body* body) { m_pPlatformBody = body; })})},
            {World3Loader::kLavaContainer, pictureKind({.shape = "%s", .then = nullptr})},
            {World3Loader::kWaterGlass, pictureKind({.picture = "Common/WaterGlass.png",
                                                     .shape = "WaterGlass",
                                                     .body = b2_dynamicBody,
                                                     .then = nullptr})},
            {World3Loader::kLavaEmitter,
             pictureKind({.picture = "Common/Lava.png",
                          .then = then([this](LevelBuild&, const ObjectRecord&, engine::Sprite* lava,
                                              b2Body*) { m_lavaSprites.push_back(lava); })})},
            {World3Loader::kSaw,
             pictureKind(
                 {.picture = "Common/saw.png",
                  .opacity = 0,
                  .then = then([this](LevelBuild&, const ObjectRecord& record, engine::Sprite* saw, b2Body*) {
                      // The saw's own picture has opacity 0 and the animated child is what the
                      // player sees. The plain sprite still follows the path, and its box is the
                      // one checkCollisionWithSaw tests.
                      SawAnimNode* actor = SawAnimNode::create();
                      actor->addAnim();
                      actor->setScale(0.5f);
                      actor->setPosition(engine::Point(37.0f, 36.0f));
                      saw->addChild(actor);
                      saw->setUserData(actor);
                      const PathMotion& motion = record.sawMotion;
                      // A record without motion gets no path, and the saw stays where it was
                      // placed.
                      if (motion.moves())
                          Saw::getInstance()->initPath(saw, motion.path, motion.distance, motion.seconds,
                                                       engine::Point(50.0f, 50.0f));
                      m_pSawSprite = saw;
                  })})},
            {World3Loader::kMovingPlatform,
             pictureKind({.shape = "%s",
                          .body = b2_kinematicBody,
                          .then = then([](LevelBuild&, const ObjectRecord& record, engine::Sprite* platform,
                                          b2Body*) {
                              // The path moves the sprite, not the body. updateBodies then copies
                              // the sprite's position to the kinematic body, the reverse of what
                              // it does for other objects.
                              const PathMotion& motion = record.platformMotion;
                              if (motion.moves())
                                  Saw::getInstance()->initPath(platform, motion.path, motion.distance,
                                                               motion.seconds, engine::Point(50.0f, 50.0f));
                          })})},
            {World3Loader::kStar, pictureKind({.picture = "Common/Capture_0.png", .then = nullptr})},
            {World3Loader::kCharacter,
             pictureKind({.picture = "Common/Char.png",
                          .then = then([this](LevelBuild&, const ObjectRecord&, engine::Sprite* creature,
                                              b2Body*) { m_pCharacterSprite = creature; })})},
        }};
    LevelBuild build;
    build.layer = this;
    build.world = m_pWorld;
    // Runs the table over the parsed records. m_sprites is filled only after this call, so a
    // `then` step must not read it.
    buildObjects(kinds, objectRecordsOf(World3Loader::w3Objects), build);
    m_sprites = std::move(build.items);
    // Places the sprites on their bodies now, so the first picture is right even before the world
    // has been stepped.
    updateBodies();
}

// Creates the faucet of a spout and hangs it on the spout as user data, where touchBegan and
// dragHandle pick it up. With a handle, module 1 is petrol on the left and module 2 water on the
// right; another number, say 3, becomes 0 and gets no handle. Without a handle the record's number
// is passed on unchanged, so 3 stays 3.
void LiquidFunScene::addFaucet(const ObjectRecord& record, engine::Sprite* spout, bool withHandle) {
    int number = record.moduleId;
    if (withHandle) {
        engine::Sprite** handle = nullptr;
        if (record.moduleId == kPetrolFaucet) {
            // Overrides the record's x. This has to come before the handle and the faucet are
            // placed, since both take the spout's position as it is then.
            spout->setPositionX(0.0f);
            handle = &m_pHandle1;
            m_pSpout1 = spout;
        } else if (record.moduleId == kWaterFaucet) {
            // x = 427, close to the right wall at 480.
            spout->setPositionX(450.0f - 23.0f);
            handle = &m_pHandle2;
            m_pSpout2 = spout;
        } else {
            number = 0;  // a spout of another number has no handle
        }
        if (handle) {
            *handle = engine::Sprite::create("Common/SpoutHandle.png");
            // If the picture is missing the handle stays null, which touchBegan and touchMoved
            // test for.
            if (*handle) {
                // A water spout at (427, 300) gets its handle at (447, 350). dragHandle moves both
                // by the same amount, so the offset lasts.
                const engine::Point at = spout->getPosition();
                (*handle)->setPosition(engine::Point(at.x + 20.0f, at.y + 50.0f));
                addChild(*handle);
            }
        }
    }
    MyParticleSystem* made = MyFaucetManager::getInstance()->createFaucet(
        m_pWorld, spout->getPosition(), record.spoutFacing, kFaucetColour, number, record.fileType);
    // The layer holds the node; the spout only points to it. Order 1000 draws the liquid of a
    // handled faucet in front of the level's objects.
    addChild(made, withHandle ? 1000 : 0);
    spout->setUserData(made);
    // A faucet starts shut. A handled one is opened by a touch on its spout or, for petrol, also
    // by the rock on the motor switch.
    made->stopEmitter();
}

// Pins the platform's centre of mass to a static pivot at the record's point, so it turns in place
// and cannot fall. Jointed bodies do not collide by default, so the pivot's circle does not get in
// the platform's way.
void LiquidFunScene::createRotatingPlatformJoint(b2Body* body, b2Vec2 anchor, engine::Sprite* sprite) {
    m_pRotPlatformBody = body;
    b2Body* pivot = anchorBody(m_pWorld, anchor);
    b2RevoluteJointDef def;
    def.bodyA = pivot;
    def.bodyB = body;
    def.localAnchorA.SetZero();
    def.localAnchorB = body->GetLocalCenter();
    def.enableLimit = true;
    def.lowerAngle = -kRotPlatformLimit;
    def.upperAngle = kRotPlatformLimit;
    // At speed 0 the motor is a brake: it resists turning with up to the maximum torque until
    // update gives it a speed from the tilt.
    def.enableMotor = true;
    def.motorSpeed = 0.0f;
    def.maxMotorTorque = kRotPlatformTorque;
    // update casts this user data back to a b2RevoluteJoint for sprites tagged kRotPlatform, so
    // nothing else may be stored there.
    sprite->setUserData(m_pWorld->CreateJoint(&def));
}

void LiquidFunScene::createAnchoredRod(b2Body* body, b2Vec2 anchor, engine::Sprite*, int facing) {
    b2Body* pivot = anchorBody(m_pWorld, anchor);
    b2RevoluteJointDef def;
    def.bodyA = pivot;
    def.bodyB = body;
    def.localAnchorA.SetZero();
    // Hangs the rod from a point 1 metre (32 pixels) above its centre of mass, so it swings like a
    // pendulum instead of spinning in place.
    def.localAnchorB = body->GetLocalCenter() + b2Vec2(0.0f, 1.0f);
    def.enableLimit = true;
    // The rod swings to one side only, a quarter turn from its starting angle: facing 1 allows 0
    // to +90 degrees (counterclockwise), any other value -90 to 0.
    def.lowerAngle = facing == 1 ? 0.0f : -kHalfPi;
    def.upperAngle = facing == 1 ? kHalfPi : 0.0f;
    m_pWorld->CreateJoint(&def);
}

// The joint has neither limit nor motor, so the fan turns freely about its centre, driven by
// whatever strikes it.
void LiquidFunScene::createWindFan(b2Body* body, b2Vec2 anchor, engine::Sprite*) {
    m_pWindFanBody = body;
    b2Body* pivot = anchorBody(m_pWorld, anchor);
    b2RevoluteJointDef def;
    def.bodyA = pivot;
    def.bodyB = body;
    def.localAnchorA.SetZero();
    def.localAnchorB = body->GetLocalCenter();
    m_pWorld->CreateJoint(&def);
}

void LiquidFunScene::createBlocker(b2Body* body) {
    m_pBlockerBody = body;
    b2Body* ground = createGroundBody();
    b2PrismaticJointDef def;
    // The joint permits sliding along the x axis only, with no turning and no vertical movement.
    // The body's present position counts as translation 0.
    def.Initialize(ground, body, body->GetPosition(), b2Vec2(1.0f, 0.0f));
    def.enableLimit = true;
    // 30 metres are 960 pixels, twice the width between the walls, so the walls are reached before
    // the limit.
    def.lowerTranslation = -30.0f;
    def.upperTranslation = 30.0f;
    m_pWorld->CreateJoint(&def);
}

void LiquidFunScene::addParticleEffectForCharacter() {
    m_pFlowerEffect = engine::ParticleFlower::create();
    // The effect has no parent until the eye reaches the creature, so this reference keeps it
    // alive. It is given back in checkCollisionWithTarget on a win, otherwise in CleanUp.
    m_pFlowerEffect->retain();
    m_pFlowerEffect->setTexture(engine::TextureCache::getInstance()->addImage("Common/stars.png"));
    m_pFlowerEffect->setPosition(engine::Point(240.0f, 400.0f));
    m_pFlowerEffect->setLife(2.0f);
    m_pFlowerEffect->setLifeVar(0.0f);
    m_pFlowerEffect->setSpeed(100.0f);
    m_pFlowerEffect->setSpeedVar(0.0f);
    m_pFlowerEffect->setEmissionRate(10000.0f);
    // Lasts as long as the 5 seconds between the win and the result screen.
    m_pFlowerEffect->setDuration(5.0f);
}

// Takes the level down, whichever way the scene ends. The flag lets a second call, such as the
// destructor's after a restart, return at once; without it that call would destroy the singletons
// the new scene is already using.
void LiquidFunScene::CleanUp() {
    if (m_bCleanedUp)
        return;
    m_bCleanedUp = true;
    // At the end of the program the director may be gone already, and asking for it must not bring
    // it back.
    if (engine::Director::hasInstance())
        engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    unscheduleAllSelectors();
    // Drops the delayed lava steps still waiting, which hold pointers to this scene and its
    // sprites.
    stopAllActions();
    JumpPadManager::destroyInstance();
    Saw::destroyInstance();
    // A particle system goes before its world, even where its faucet node outlives the scene.
    for (auto& [number, made] : MyFaucetManager::faucetMap)
        if (made) {
            engine::destroyParticleSystem(made->m_pParticleSystem);
            // Both the faucet and its emitter forget the destroyed system, so neither can reach it
            // when the nodes go in the next steps.
            made->m_pParticleSystem = nullptr;
            made->emitter.setParticleSystem(nullptr);
        }
    removeAllChildrenWithCleanup(true);
    MyFaucetManager::destroyInstance();
    // These lists hold plain pointers to sprites that were just removed from the layer, so they
    // are emptied without deleting anything.
    m_sprites.clear();
    m_lavaSprites.clear();
    m_blastSprites.clear();
    m_putOutLava.clear();
    delete m_pLoader;
    m_pLoader = nullptr;
    if (m_pFlowerEffect) {
        m_pFlowerEffect->release();
        m_pFlowerEffect = nullptr;
    }
    if (m_pWorld) {
        // The stepping code's record of this world has to go while the pointer is still valid.
        engine::removeParticleSteps(m_pWorld);
        delete m_pWorld;  // with it the eye's body and every other body
        // update returns at once when it finds no world.
        m_pWorld = nullptr;
    }
    m_pEyeBody = nullptr;
    m_pEyeSprite = nullptr;
    engine::PhysicsShapeCache::destroyInstance();
}
