// One frame of N sprites from one sheet, headless: CPU time per frame and the frame's draw calls.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "host/GLContext.h"

using namespace engine;

namespace {

// A root with `count` sprites showing the 16 frames of one 256 x 256 sheet, spread over the screen.
Node* buildScene(int count) {
    // Created on the first call and kept for the whole process, so every run and both renderers
    // draw from the same texture and its creation is paid once, outside the timed loop.
    static Texture2D* sheet = [] {
        auto* texture = new Texture2D();
        texture->initWithImage(Image(256, 256, Color4B(200, 120, 40, 255)));
        return texture;
    }();
    Node* root = Node::create();
    // This reference keeps the root alive through the drain below and passes to the caller, which
    // must release it.
    root->retain();
    for (int i = 0; i < count; ++i) {
        const int frame = i % 16;
        // The index is split into column and row of a 4 x 4 grid of 64-pixel cells: frame 6 is
        // column 2, row 1, so its origin is (128, 64).
        SpriteFrame* spriteFrame =
            SpriteFrame::create(sheet, Rect((frame % 4) * 64.0f, (frame / 4) * 64.0f, 64, 64));
        Sprite* sprite = Sprite::createWithSpriteFrame(spriteFrame);
        // The multipliers scatter the sprites without a random generator, so every run draws the
        // same picture: sprite 13 lands at x = 481 % 480 = 1 and y = 1183 % 854 = 329.
        sprite->setPosition(Point(static_cast<float>((i * 37) % 480), static_cast<float>((i * 91) % 854)));
        sprite->setRotation(static_cast<float>(i % 360));
        sprite->setScale(0.5f);
        root->addChild(sprite);
    }
    AutoreleasePool::getInstance().drain();
    return root;
}

void drawFrames(benchmark::State& state, Renderer& renderer, bool finish) {
    Node* root = buildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        renderer.beginFrame(Color4F(0, 0, 0, 1));
        root->visit(renderer, AffineTransform::identity(), 1.0f);
        renderer.endFrame();
        if (finish)
            renderer.finish();  // the frame is not done until the GL has drawn it
    }
    // Both counters describe the last frame alone, not a sum over the iterations.
    state.counters["draw_calls"] = renderer.getLastFrameStats().drawCalls;
    state.counters["quads"] = renderer.getLastFrameStats().quads;
    root->release();
}

void BM_DrawSpritesGLES2(benchmark::State& state) {
    // Declared before the renderer because statics are destroyed in reverse order: the renderer
    // goes while its context still exists.
    static std::unique_ptr<host::GLContext> context =
        host::GLContext::create(host::GLContext::Mode::Headless, 480, 854);
    static std::unique_ptr<GLES2Renderer> renderer = [] {
        auto r = std::make_unique<GLES2Renderer>();
        // Without a context init is not called, and either failure leaves a null renderer that
        // makes every run skip.
        return context && r->init() ? std::move(r) : nullptr;
    }();
    if (!renderer) {
        state.SkipWithError("no headless GLES2 context");
        return;
    }
    drawFrames(state, *renderer, true);
}

void BM_DrawSpritesNull(benchmark::State& state) {
    NullRenderer renderer;
    drawFrames(state, renderer, false);
}

}  // namespace

BENCHMARK(BM_DrawSpritesGLES2)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSpritesNull)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
