/*
 * Draws quads and point arrays through the GLES2 renderer and checks the pixels read back, the
 * frame statistics and the log. A typical test makes its texture or program, draws between
 * beginFrame and endFrame, and only then reads the frame and its counters. The context and the
 * main renderer are shared by the tests through GLTestContext, so GL state outlives a single test.
 * Shader tests go through GLProgram, where sources are set, attributes named and the program
 * linked, in that order.
 */
#include "engine/render/gles2/GLES2Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "engine/render/DrawPoints.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "render/TestSupport.h"
#include "render_gl/GLTestContext.h"

using namespace engine;
using rendertest::colorNear;
using rendertest::GLTestContext;
using rendertest::pixelAt;

namespace {

// Texture v runs downwards while y runs upwards, so the bottom corners get v = 1 and the top ones
// v = 0. That shows the image's first row at the top of the quad.
Quad rectQuad(float x, float y, float w, float h, const Color4B& color) {
    Quad q;
    q.bl = {Point(x, y), color, 0, 1};
    q.br = {Point(x + w, y), color, 1, 1};
    q.tl = {Point(x, y + h), color, 0, 0};
    q.tr = {Point(x + w, y + h), color, 1, 0};
    return q;
}

// The point size is fixed at 9 pixels, so a point reaches 4.5 pixels from its centre each way; the
// probes in the point test rely on this.
const char* kPointVertex = R"(
attribute vec2 a_position;
uniform mat4 u_MVPMatrix;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    gl_PointSize = 9.0;
}
)";
const char* kPointFragment = R"(
precision mediump float;
void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }
)";

}  // namespace

TEST(GLES2Renderer, QuadsLandWhereSubmittedWithPremultipliedColour) {
    REQUIRE_GL();
    GLES2Renderer& renderer = GLTestContext::renderer();
    Texture2D* red = Texture2D::createWithImage(Image(4, 4, Color4B(255, 0, 0, 255)));
    renderer.beginFrame(Color4F(0, 0, 0, 1));
    // A white vertex colour leaves the texture's red as it is.
    renderer.drawQuad(red, rectQuad(10, 10, 50, 50, Color4B(255, 255, 255, 255)), BlendMode::Premultiplied,
                      nullptr);
    // White at half opacity is about (128, 128, 128, 128) when premultiplied. Times red that gives
    // (128, 0, 0, 128), and over opaque black the result is (128, 0, 0, 255).
    renderer.drawQuad(red, rectQuad(100, 10, 50, 50, premultipliedColor(Color3B::white(), 0.5f)),
                      BlendMode::Premultiplied, nullptr);
    renderer.drawQuad(nullptr, rectQuad(200, 10, 50, 50, premultipliedColor(Color3B(0, 0, 255), 1.0f)),
                      BlendMode::Premultiplied, nullptr);
    renderer.endFrame();
    Image frame;
    ASSERT_TRUE(renderer.readPixels(frame));
    ASSERT_EQ(frame.getWidth(), GLTestContext::kWidth);
    EXPECT_TRUE(colorNear(pixelAt(frame, 35, 35), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(frame, 125, 35), Color4B(128, 0, 0, 255)));  // half opacity over black
    EXPECT_TRUE(colorNear(pixelAt(frame, 225, 35), Color4B(0, 0, 255, 255)));  // no texture: the colour alone
    // The first quad ends at y = 60, so this probe above it finds the clear colour.
    EXPECT_TRUE(colorNear(pixelAt(frame, 35, 100), Color4B(0, 0, 0, 255)));
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 2u);  // red, red | white
}

TEST(GLES2Renderer, TwoHundredQuadsOfOneTextureAreOneDrawCall) {
    REQUIRE_GL();
    GLES2Renderer& renderer = GLTestContext::renderer();
    Texture2D* sheet = Texture2D::createWithImage(Image(8, 8, Color4B(0, 255, 0, 255)));
    renderer.beginFrame(Color4F(0, 0, 0, 1));
    // Twenty quads a row at steps of 24 pixels fill the 480 pixel width. Quad 199 falls in column
    // 19 of row 9, covering x 456 to 476 and y 216 to 236.
    for (int i = 0; i < 200; ++i) {
        renderer.drawQuad(sheet, rectQuad((i % 20) * 24.0f, (i / 20) * 24.0f, 20, 20, Color4B()),
                          BlendMode::Premultiplied, nullptr);
    }
    renderer.endFrame();
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer.getLastFrameStats().quads, 200u);
    Image frame;
    ASSERT_TRUE(renderer.readPixels(frame));
    EXPECT_TRUE(
        colorNear(pixelAt(frame, 19 * 24 + 10, 9 * 24 + 10), Color4B(0, 255, 0, 255)));  // the last one
}

TEST(GLES2Renderer, PointArraysDrawWithTheProgramsPointSizeAndCountOneCall) {
    REQUIRE_GL();
    GLES2Renderer& renderer = GLTestContext::renderer();
    GLProgram program;
    ASSERT_TRUE(program.initWithVertexShaderByteArray(kPointVertex, kPointFragment));
    // GL applies attribute locations when a program is linked, so the attribute is named before
    // link().
    program.addAttribute("a_position", 0);
    ASSERT_TRUE(program.link());
    const float xy[] = {10, 20, 50, 100};  // in node units, scaled by the transform below
    renderer.beginFrame(Color4F(0, 0, 0, 1));
    // The count is in points, not floats: four numbers make two points.
    drawPoints(renderer, program, xy, 2, AffineTransform::identity().scaled(2, 2));
    // An empty array still counts as a draw call but adds no points, hence 2 calls and 2 points
    // below.
    drawPoints(renderer, program, xy, 0, AffineTransform::identity());
    renderer.endFrame();
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 2u);
    EXPECT_EQ(renderer.getLastFrameStats().points, 2u);
    Image frame;
    ASSERT_TRUE(renderer.readPixels(frame));
    // (10, 20) doubled by the transform.
    EXPECT_TRUE(colorNear(pixelAt(frame, 20, 40), Color4B(0, 255, 0, 255)));
    // The second point is centred on (100, 200). This probe is 3 and 2 pixels off, within the 4.5
    // pixel reach, while the next is 12 pixels off.
    EXPECT_TRUE(colorNear(pixelAt(frame, 103, 202), Color4B(0, 255, 0, 255)));  // inside the 9 px point
    EXPECT_TRUE(colorNear(pixelAt(frame, 112, 200), Color4B(0, 0, 0, 255)));    // outside it
}

TEST(GLES2Renderer, ABrokenShaderLogsAndDrawsNothing) {
    REQUIRE_GL();
    testkit::LogCapture log;
    GLProgram program;
    // Setting the sources succeeds even when they cannot compile; the caller learns of the failure
    // from link().
    ASSERT_TRUE(program.initWithVertexShaderByteArray("this is not glsl", kPointFragment));
    EXPECT_FALSE(program.link());
    EXPECT_EQ(log.count("vertex shader does not compile"), 1);
    GLES2Renderer& renderer = GLTestContext::renderer();
    const float xy[] = {10, 20};
    renderer.beginFrame(Color4F(0, 0, 0, 1));
    // Drawing with the failed program has to be harmless: it may draw nothing, but must not raise
    // a GL error.
    drawPoints(renderer, program, xy, 1, AffineTransform::identity());
    renderer.endFrame();
    EXPECT_EQ(log.count("OpenGL error"), 0);
}

TEST(GLES2Renderer, ChangedTexturePixelsAreUploadedAgain) {
    REQUIRE_GL();
    GLES2Renderer& renderer = GLTestContext::renderer();
    Texture2D* texture = Texture2D::createWithImage(Image(2, 2, Color4B(255, 0, 0, 255)));
    Image frame;
    // The same texture object is drawn red, then blue. If the renderer kept its first upload, the
    // second pass would read red again.
    for (const Color4B colour : {Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)}) {
        texture->setImage(Image(2, 2, colour));
        renderer.beginFrame(Color4F(0, 0, 0, 1));
        renderer.drawQuad(texture, rectQuad(0, 0, 40, 40, Color4B()), BlendMode::Premultiplied, nullptr);
        renderer.endFrame();
        ASSERT_TRUE(renderer.readPixels(frame));
        EXPECT_TRUE(colorNear(pixelAt(frame, 20, 20), colour));
    }
}

TEST(GLES2Renderer, FramebufferScreenshotIsAPngOfWhatWasDrawn) {
    REQUIRE_GL();
    testkit::ScratchDir dir;
    GLES2Renderer& renderer = GLTestContext::renderer();
    renderer.beginFrame(Color4F(0, 0, 0, 1));
    renderer.drawQuad(nullptr, rectQuad(0, 0, 100, 50, Color4B(255, 255, 0, 255)), BlendMode::Premultiplied,
                      nullptr);
    renderer.endFrame();
    ASSERT_TRUE(saveFramebuffer(renderer, dir.file("shot.png")));
    Image shot;
    ASSERT_TRUE(shot.loadPng(dir.file("shot.png")));
    EXPECT_EQ(shot.getHeight(), GLTestContext::kHeight);
    // The quad covers the lowest 50 rows, so this probe is yellow and the one at y = 75 black. A
    // file written upside down would fail here.
    EXPECT_TRUE(colorNear(pixelAt(shot, 50, 25), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(shot, 50, 75), Color4B(0, 0, 0, 255)));
}

TEST(GLES2Renderer, TheLiquidShaderOfTheAssetsDrawsDropsAtThirtyTwoPixelsPerMetre) {
    REQUIRE_GL();
    const char* assets = std::getenv("QUIBS_ASSETS");
    ASSERT_NE(assets, nullptr);
    // The shader names below are bare file names, so the root has to be set before they are read.
    FileUtils::getInstance().setResourceRoot(assets);
    const std::string vertex = FileUtils::getInstance().getStringFromFile("Point.vsh");
    const std::string fragment = FileUtils::getInstance().getStringFromFile("Point.fsh");
    ASSERT_FALSE(vertex.empty());
    ASSERT_FALSE(fragment.empty());

    // Starts before the program is built, so that compile, link and draw messages all reach the
    // two counts at the end.
    testkit::LogCapture log;
    GLProgram program;
    ASSERT_TRUE(program.initWithVertexShaderByteArray(vertex.c_str(), fragment.c_str()));
    program.addAttribute("a_position", GLProgram::kAttribPosition);
    ASSERT_TRUE(program.link());
    const float metres[] = {5.0f, 10.0f, 10.0f, 20.0f};  // (160, 320) and (320, 640) in pixels
    GLES2Renderer& renderer = GLTestContext::renderer();
    renderer.beginFrame(Color4F(0, 0, 0, 1));
    // The positions go in as metres with an identity transform, so the factor of 32 comes from the
    // vertex shader: 5 x 32 = 160.
    drawPoints(renderer, program, metres, 2, AffineTransform::identity());
    renderer.endFrame();
    Image frame;
    ASSERT_TRUE(renderer.readPixels(frame));
    for (const Point& drop : {Point(160, 320), Point(320, 640)}) {
        const Color4B centre = pixelAt(frame, static_cast<int>(drop.x), static_cast<int>(drop.y));
        EXPECT_GT(centre.b, 100) << drop.x;  // a blue drop
        EXPECT_TRUE(colorNear(pixelAt(frame, static_cast<int>(drop.x) + 20, static_cast<int>(drop.y)),
                              Color4B(0, 0, 0, 255)));
    }
    EXPECT_EQ(log.count("OpenGL error"), 0);
    EXPECT_EQ(log.count("GLProgram"), 0);
}

TEST(GLES2Renderer, ATextureDrawnByAnotherRendererIsUploadedAgainAndDrawsTheSame) {
    REQUIRE_GL();
    GLES2Renderer& renderer = GLTestContext::renderer();
    Texture2D* texture = Texture2D::createWithImage(Image(2, 2, Color4B(0, 255, 0, 255)));
    // Draws the shared texture with the given renderer and returns the pixel in the middle of the
    // quad. The viewport is copied from the main renderer because a new one has not been given
    // this size.
    auto drawAndRead = [&](GLES2Renderer& with) {
        with.setViewportSize(renderer.getViewportWidth(), renderer.getViewportHeight());
        with.beginFrame(Color4F(0, 0, 0, 1));
        with.drawQuad(texture, rectQuad(0, 0, 40, 40, Color4B()), BlendMode::Premultiplied, nullptr);
        with.endFrame();
        Image frame;
        // An EXPECT and not an ASSERT: ASSERT returns without a value, which a lambda returning a
        // colour cannot do.
        EXPECT_TRUE(with.readPixels(frame));
        return pixelAt(frame, 20, 20);
    };
    testkit::LogCapture log;
    EXPECT_TRUE(colorNear(drawAndRead(renderer), Color4B(0, 255, 0, 255)));
    {
        GLES2Renderer other;  // as a host's next renderer would be
        ASSERT_TRUE(other.init());
        // init() makes the new renderer the current one, without a call to makeCurrent().
        EXPECT_EQ(Renderer::current(), &other);
        EXPECT_TRUE(colorNear(drawAndRead(other), Color4B(0, 255, 0, 255)));
    }
    // Destroying the current renderer leaves none current; the earlier one does not come back by
    // itself. That is why makeCurrent() has to run before the last draw.
    EXPECT_EQ(Renderer::current(), nullptr);
    renderer.makeCurrent();
    EXPECT_TRUE(colorNear(drawAndRead(renderer), Color4B(0, 255, 0, 255)));
    EXPECT_EQ(log.count("OpenGL error"), 0u);
}

TEST(GLES2Renderer, AProgramThatFailedIsNotBuiltAgainAtEveryDraw) {
    REQUIRE_GL();
    testkit::LogCapture log;
    GLProgram program;
    // The vertex shader is valid here, so the failure comes from the fragment shader alone.
    ASSERT_TRUE(program.initWithVertexShaderByteArray(kPointVertex, "neither is this"));
    EXPECT_FALSE(program.link());
    EXPECT_TRUE(program.hasFailed());
    GLES2Renderer& renderer = GLTestContext::renderer();
    const float xy[] = {10, 20};
    for (int frame = 0; frame < 3; ++frame) {
        renderer.beginFrame(Color4F(0, 0, 0, 1));
        drawPoints(renderer, program, xy, 1, AffineTransform::identity());
        renderer.endFrame();
    }
    // The one message is from link() above. A new build at each of the three draws would bring the
    // count to 4.
    EXPECT_EQ(log.count("fragment shader does not compile"), 1u);
    // New sources are built afresh.
    ASSERT_TRUE(program.initWithVertexShaderByteArray(kPointVertex, kPointFragment));
    // Setting new sources clears the earlier failure, so a program object can be used again.
    EXPECT_TRUE(program.link());
}
