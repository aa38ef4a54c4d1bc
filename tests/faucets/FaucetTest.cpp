// Faucets on a real Box2D world: the emitter's timing and placement, the faucet types, the
// manager and the drawing into the null renderer.
#include <gtest/gtest.h>

#include <string>

#include "Game/MyFaucetManager.h"
#include "Game/MyParticleSystem.h"
#include "Game/RadialEmitter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/physics/ParticleStep.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GameRandom.h"
#include "engine/render/NullRenderer.h"

namespace {

// One sixtieth of a second: at a rate of 60, a step adds one to the emitter's carry. A drop leaves
// only once the carry is past one, so a fresh faucet is one drop behind its steps: 4 steps make 3
// drops, 10 make 9.
constexpr float kDt = 0.016666668f;

// Members are destroyed after TearDown in reverse order, so the held faucets go before the world
// they point into. Keep m_held declared after world.
class Faucets : public ::testing::Test {
  protected:
    // Seeding before each test gives the drops' random placement the same start whatever ran
    // earlier.
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        m_previousRoot = files.getResourceRoot();
        files.setResourceRoot(std::string(std::getenv("QUIBS_ASSETS")) + "/");
        engine::seedGameRandom(engine::kDefaultGameSeed);
    }
    // Faucets in m_held are still alive here; they are released only when the fixture itself is
    // destroyed.
    void TearDown() override {
        MyFaucetManager::destroyInstance();
        engine::AutoreleasePool::getInstance().drain();
        engine::removeParticleSteps(&world);
        engine::FileUtils::getInstance().setResourceRoot(m_previousRoot);
    }
    // A faucet held by the test as a scene would hold it.
    MyParticleSystem* faucet(engine::Point position, int facing, int type) {
        // new gives one reference and m_held takes another, so the release leaves m_held as the
        // owner. The returned plain pointer is valid until the fixture goes.
        auto* made = new MyParticleSystem(&world, position, facing, engine::Color3B(0, 190, 250), type);
        m_held.emplace_back(made);
        made->release();
        return made;
    }

    b2World world{b2Vec2(0.0f, -10.0f)};
    std::vector<engine::RefPtr<MyParticleSystem>> m_held;

  private:
    std::string m_previousRoot;
};

// The carry reaches 1, then 2 on each later step: at 1 nothing leaves, at 2 one drop does and 1
// stays over.
TEST_F(Faucets, AtSixtyASecondTheFirstStepMakesNoneThenOneAStep) {
    MyParticleSystem* water = faucet(engine::Point(100, 200), 1, MyParticleSystem::kWater);
    std::vector<int> made;
    for (int step = 0; step < 6; ++step)
        made.push_back(water->emitter.Step(kDt, nullptr, 0));
    EXPECT_EQ(made, (std::vector<int>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(water->m_pParticleSystem->GetParticleCount(), 5);
}

// Pixels become metres as 1 + pixels / 32, so (64, 96) puts the centre at (3, 4). The first step
// makes nothing, so the second is the one that must return 1 and fill index[0].
TEST_F(Faucets, NewDropsAreWhiteLiveThreeAndAHalfSecondsAndLeaveAtNinetyMetresASecond) {
    MyParticleSystem* water = faucet(engine::Point(64, 96), 1, MyParticleSystem::kWater);
    int index[4] = {-1, -1, -1, -1};
    water->emitter.Step(kDt, index, 4);
    ASSERT_EQ(water->emitter.Step(kDt, index, 4), 1);
    engine::b2ParticleSystem* system = water->m_pParticleSystem;
    EXPECT_EQ(system->GetColorBuffer()[index[0]], engine::b2ParticleColor(255, 255, 255, 255));
    EXPECT_FLOAT_EQ(system->GetParticleLifetime(index[0]), 3.5f);
    EXPECT_EQ(system->GetFlagsBuffer()[index[0]], engine::b2_waterParticle);
    EXPECT_FLOAT_EQ(system->GetVelocityBuffer()[index[0]].x, 90.0f);
    // Somewhere on the vertical segment of one radius either side of the centre (3, 4) m.
    b2Vec2 p = system->GetPositionBuffer()[index[0]];
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_NEAR(p.y, 4.0f, 0.12f);
    EXPECT_EQ(system->GetMaxParticleCount(), 600);
    EXPECT_FLOAT_EQ(system->GetRadius(), 0.12f);
}

// The facing gives the sign of the speed of 90 along x, and the type picks the particle flag.
TEST_F(Faucets, TheTypesPourWaterOrViscousPetrolAndTheFacingSetsTheDirection) {
    MyParticleSystem* petrol = faucet(engine::Point(0, 0), -1, MyParticleSystem::kViscous);
    EXPECT_EQ(petrol->emitter.getParticleFlags(), uint32_t(engine::b2_viscousParticle));
    EXPECT_FLOAT_EQ(petrol->emitter.getVelocity().x, -90.0f);
    MyParticleSystem* water = faucet(engine::Point(0, 0), 1, MyParticleSystem::kWater);
    EXPECT_EQ(water->emitter.getParticleFlags(), uint32_t(engine::b2_waterParticle));
    EXPECT_FLOAT_EQ(water->emitter.getRate(), 60.0f);
    EXPECT_EQ(engine::particleStepCount(&world), 2u);  // both step with the world
}

// Facing 0 ignores the position both at construction and in updatePosition. By the usual rule
// (300, 400) would give (10.375, 13.5), and the move to (10, 10) an x of 1.3125.
TEST_F(Faucets, FacingZeroKeepsTheEmitterAtTheOriginAndStill) {
    MyParticleSystem* still = faucet(engine::Point(300, 400), 0, MyParticleSystem::kWater);
    EXPECT_FLOAT_EQ(still->emitter.getCentre().x, 0.0f);
    EXPECT_FLOAT_EQ(still->emitter.getCentre().y, 0.0f);
    EXPECT_FLOAT_EQ(still->emitter.getVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(still->emitter.getVelocity().y, 0.0f);
    still->updatePosition(engine::Point(10, 10));
    EXPECT_FLOAT_EQ(still->emitter.getCentre().x, 0.0f);
}

// The 1 is a fixed offset, not added again by a move: y goes from 7.25 to 1 + 232 / 32 = 8.25 and
// x stays at 4.125.
TEST_F(Faucets, AFaucetMovedThirtyTwoPixelsUpMovesItsEmitterOneMetreUp) {
    MyParticleSystem* water = faucet(engine::Point(100, 200), 1, MyParticleSystem::kWater);
    EXPECT_FLOAT_EQ(water->emitter.getCentre().x, 1.0f + 100.0f / 32.0f);
    EXPECT_FLOAT_EQ(water->emitter.getCentre().y, 1.0f + 200.0f / 32.0f);
    water->updatePosition(engine::Point(100, 232));
    EXPECT_FLOAT_EQ(water->emitter.getCentre().y, 1.0f + 200.0f / 32.0f + 1.0f);
    EXPECT_FLOAT_EQ(water->emitter.getCentre().x, 1.0f + 100.0f / 32.0f);
}

// If stopping cleared the carry, the restarted faucet would need two updates for its first drop.
// The 1 waits through the stopped updates instead.
TEST_F(Faucets, StoppingKeepsTheRemainderAndStartingPoursAgain) {
    MyParticleSystem* water = faucet(engine::Point(0, 0), 1, MyParticleSystem::kWater);
    water->update();  // carry 1: nothing yet
    water->stopEmitter();
    water->update();
    water->update();
    EXPECT_EQ(water->m_pParticleSystem->GetParticleCount(), 0);
    water->startEmitter();
    water->update();  // carry 2: one drop
    EXPECT_EQ(water->m_pParticleSystem->GetParticleCount(), 1);
}

// Type 3 leaves m_pParticleSystem null, so starting, updating and drawing must all cope without a
// system. Drawing makes no call here, unlike a known faucet that is merely empty.
TEST_F(Faucets, AnUnknownTypeHasNoParticlesAndPoursNothing) {
    MyParticleSystem* none = faucet(engine::Point(50, 50), 1, 3);
    EXPECT_EQ(none->m_pParticleSystem, nullptr);
    none->startEmitter();
    for (int step = 0; step < 5; ++step)
        none->update();
    EXPECT_EQ(engine::particleStepCount(&world), 0u);
    engine::NullRenderer renderer;
    renderer.beginFrame(engine::Color4F(0, 0, 0, 1));
    none->draw(renderer, engine::AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 0u);
}

// The statistics are those of the last ended frame, so each draw gets its own beginFrame and
// endFrame.
TEST_F(Faucets, EachFaucetIsOneDrawOfItsDropsEvenWhenEmpty) {
    MyParticleSystem* water = faucet(engine::Point(0, 0), 1, MyParticleSystem::kWater);
    engine::NullRenderer renderer;
    renderer.beginFrame(engine::Color4F(0, 0, 0, 1));
    water->draw(renderer, engine::AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer.getLastFrameStats().points, 0u);
    for (int step = 0; step < 4; ++step)
        water->update();
    renderer.beginFrame(engine::Color4F(0, 0, 0, 1));
    water->draw(renderer, engine::AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer.getLastFrameStats().points, 3u);
}

// Built without faucet(), since a reference in m_held would keep it alive: here release drops the
// last one and the destructor runs at once.
TEST_F(Faucets, DestroyingAFaucetTakesItsParticlesOutOfTheWorld) {
    auto* water =
        new MyParticleSystem(&world, engine::Point(0, 0), 1, engine::Color3B(), MyParticleSystem::kWater);
    EXPECT_EQ(engine::particleStepCount(&world), 1u);
    water->release();
    EXPECT_EQ(engine::particleStepCount(&world), 0u);
}

// Both faucets get number 2, so the second takes over the first one's entry and the updates no
// longer reach the first. getFaucet inserts a null entry for an unknown number, so code that walks
// faucetMap must skip nulls.
TEST_F(Faucets, TheManagerKeepsFaucetsByNumberAndStepsThemInOrder) {
    MyFaucetManager* manager = MyFaucetManager::getInstance();
    EXPECT_EQ(manager, MyFaucetManager::getInstance());
    MyParticleSystem* first = manager->createFaucet(&world, engine::Point(0, 0), 1, engine::Color3B(), 2, 1);
    m_held.emplace_back(first);
    MyParticleSystem* second = manager->createFaucet(&world, engine::Point(0, 0), 1, engine::Color3B(), 2, 2);
    m_held.emplace_back(second);
    EXPECT_EQ(manager->getFaucet(2), second);  // replaced, not deleted: the scene still holds it
    EXPECT_EQ(manager->getFaucet(7), nullptr);
    EXPECT_EQ(MyFaucetManager::faucetMap.count(7), 1u);  // an empty entry now
    manager->update();                                   // skips the empty entry
    manager->update();
    EXPECT_EQ(second->m_pParticleSystem->GetParticleCount(), 1);
    EXPECT_EQ(first->m_pParticleSystem->GetParticleCount(), 0);
    manager->stopAllFaucets();
    EXPECT_FLOAT_EQ(second->emitter.getRate(), 0.0f);
    // faucetMap is static and outlives the manager, so destroyInstance has to empty it.
    MyFaucetManager::destroyInstance();
    EXPECT_TRUE(MyFaucetManager::faucetMap.empty());
    EXPECT_EQ(second->m_pParticleSystem->GetParticleCount(), 1);  // the faucet lives on
}

// Seeding inside pour starts both runs from the same random state; seeding once outside would give
// the second run later numbers. Ten updates make nine drops, hence the + 9, and the positions are
// compared with no tolerance.
TEST_F(Faucets, TheSameSeedPoursTheSameDrops) {
    auto pour = [this]() {
        engine::seedGameRandom(7);
        MyParticleSystem* water = faucet(engine::Point(0, 0), 1, MyParticleSystem::kWater);
        for (int step = 0; step < 10; ++step)
            water->update();
        return std::vector<b2Vec2>(water->m_pParticleSystem->GetPositionBuffer(),
                                   water->m_pParticleSystem->GetPositionBuffer() + 9);
    };
    std::vector<b2Vec2> first = pour(), second = pour();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
    }
}

}  // namespace
