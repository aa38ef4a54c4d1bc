// A faucet's drops drawn by the real GLES2 renderer with the pack's point shaders: one draw of
// the live drops, at 32 pixels a metre.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Game/MyParticleSystem.h"
#include "engine/physics/ParticleStep.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "render/TestSupport.h"
#include "render_gl/GLTestContext.h"

namespace {

using rendertest::colorNear;
using rendertest::GLTestContext;
using rendertest::pixelAt;

TEST(FaucetDrawing, EveryLiveDropIsAPointAtThirtyTwoPixelsAMetreInOneDraw) {
    REQUIRE_GL();
    const char* assets = std::getenv("QUIBS_ASSETS");
    ASSERT_NE(assets, nullptr);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The resource root is shared by the whole test program, so the old one is kept here and put
    // back at the end.
    std::string previousRoot = files.getResourceRoot();
    files.setResourceRoot(std::string(assets) + "/");
    // Capturing starts before the particle system exists, so messages from building its shaders
    // are counted too.
    testkit::LogCapture log;
    b2World world(b2Vec2(0.0f, 0.0f));
    {
        auto* water =
            new MyParticleSystem(&world, engine::Point(0, 0), 1, engine::Color3B(), MyParticleSystem::kWater);
        // At 32 pixels a metre, (5, 10) lands on pixel (160, 320) and (10, 20) on (320, 640).
        for (b2Vec2 metres : {b2Vec2(5.0f, 10.0f), b2Vec2(10.0f, 20.0f)}) {
            engine::b2ParticleDef drop;
            drop.position = metres;
            water->m_pParticleSystem->CreateParticle(drop);
        }
        engine::GLES2Renderer& renderer = GLTestContext::renderer();
        renderer.beginFrame(engine::Color4F(0, 0, 0, 1));
        // The transform is the identity, so the scale from metres to pixels has to come from the
        // drawing itself.
        water->draw(renderer, engine::AffineTransform::identity(), 1.0f);
        renderer.endFrame();
        EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 1u);
        engine::Image frame;
        ASSERT_TRUE(renderer.readPixels(frame));
        for (const engine::Point& drop : {engine::Point(160, 320), engine::Point(320, 640)}) {
            EXPECT_GT(pixelAt(frame, int(drop.x), int(drop.y)).b, 100) << drop.x;  // a blue drop
            // Twenty pixels to the side the background is still black, which limits how wide a
            // drop may be.
            EXPECT_TRUE(
                colorNear(pixelAt(frame, int(drop.x) + 20, int(drop.y)), engine::Color4B(0, 0, 0, 255)));
        }
        water->release();
    }
    EXPECT_EQ(log.count("OpenGL error"), 0);
    EXPECT_EQ(log.count("GLProgram"), 0);
    // Takes the world's address, so it has to run before the world goes out of scope.
    engine::removeParticleSteps(&world);
    files.setResourceRoot(previousRoot);
}

}  // namespace
