/*
 * Checks the counting done by the renderer that needs no graphics backend. Quads handed over
 * between beginFrame and endFrame join into one draw call while texture and blend mode stay the
 * same, and points or outside calls add their own. The totals become readable only once the frame
 * has ended. The last test covers which renderer is current and how shader programs behave when
 * there is none.
 */
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/GLError.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// The shape is the same for every quad, so in the cases below only texture and blend mode can
// split a batch.
Quad unitQuad() {
    Quad quad;
    quad.bl.position = Point(0, 0);
    quad.br.position = Point(1, 0);
    quad.tl.position = Point(0, 1);
    quad.tr.position = Point(1, 1);
    return quad;
}

}  // namespace

TEST(NullRenderer, ConsecutiveQuadsSharingStateAreOneDrawCall) {
    Texture2D sheet, other;
    NullRenderer renderer;
    struct Case {
        const char* name;
        std::vector<std::pair<const Texture2D*, BlendMode>> quads;
        unsigned drawCalls;
    };
    // Quads are joined only with the one just before them: sheet, other, sheet stays at three
    // calls, although two of the quads share a texture.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"one sheet",
         {{&sheet, BlendMode::Premultiplied},
          {&sheet, BlendMode::Premultiplied},
          {&sheet, BlendMode::Premultiplied}},
         1},
        {"two sheets in runs",
         {{&sheet, BlendMode::Premultiplied},
          {&sheet, BlendMode::Premultiplied},
          {&other, BlendMode::Premultiplied}},
         2},
        {"alternating sheets",
         {{&sheet, BlendMode::Premultiplied},
          {&other, BlendMode::Premultiplied},
          {&sheet, BlendMode::Premultiplied}},
         3},
        {"blend change", {{&sheet, BlendMode::Premultiplied}, {&sheet, BlendMode::Additive}}, 2},
    };
    for (const Case& c : cases) {
        renderer.beginFrame(Color4F());
        for (const auto& [texture, blend] : c.quads)
            renderer.drawQuad(texture, unitQuad(), blend, nullptr);
        renderer.endFrame();
        EXPECT_EQ(renderer.getLastFrameStats().drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(renderer.getLastFrameStats().quads, c.quads.size()) << c.name;
    }
}

TEST(NullRenderer, PointsCloseTheBatchAndCountOneCallEvenWhenEmpty) {
    Texture2D sheet;
    GLProgram program;
    NullRenderer renderer;
    // Four floats are two points, as x and y pairs.
    const float xy[] = {1, 2, 3, 4};
    renderer.beginFrame(Color4F());
    renderer.drawQuad(&sheet, unitQuad(), BlendMode::Premultiplied, nullptr);
    renderer.drawPoints(program, xy, 2, AffineTransform::identity(), BlendMode::Straight);
    // No points at all, but still a draw call of its own.
    renderer.drawPoints(program, xy, 0, AffineTransform::identity(), BlendMode::Straight);
    renderer.drawQuad(&sheet, unitQuad(), BlendMode::Premultiplied, nullptr);
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 0u);  // nothing finished yet
    renderer.endFrame();
    // Quad, two points, empty points, quad: four calls. The last quad cannot join the first, since
    // the points between them closed that batch.
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 4u);
    EXPECT_EQ(renderer.getLastFrameStats().points, 2u);
}

TEST(NullRenderer, ExternalDrawCallsAddToTheFrame) {
    NullRenderer renderer;
    renderer.beginFrame(Color4F());
    renderer.addDrawCalls(2);
    renderer.endFrame();
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 2u);
    Image image;
    // There is no picture to read back, and the caller learns this from the return value.
    EXPECT_FALSE(renderer.readPixels(image));
}

TEST(NullRenderer, WithoutACurrentBackendProgramsWaitForTheirFirstDrawAndErrorChecksAnswerClean) {
    // A precondition: a renderer left current by an earlier test would change what the rest of
    // this test checks.
    ASSERT_EQ(Renderer::current(), nullptr);
    GLProgram program;
    // The text is no valid shader source, and with no backend to build it, it is accepted all the
    // same.
    ASSERT_TRUE(program.initWithVertexShaderByteArray("not built yet", "nor this"));
    EXPECT_TRUE(program.link());  // nothing can tell it is broken before a backend builds it
    EXPECT_FALSE(program.hasFailed());
    EXPECT_TRUE(checkGLError("nothing"));
    {
        NullRenderer renderer;
        renderer.makeCurrent();
        EXPECT_EQ(Renderer::current(), &renderer);
        // Making the null renderer current does not get the source compiled either, so link still
        // succeeds.
        EXPECT_TRUE(program.link());
    }
    EXPECT_EQ(Renderer::current(), nullptr);  // a renderer that is gone is no longer current
}
