#pragma once
// What the node tree draws into, and the one place that talks to the graphics API. Backends: GLES2
// (window or headless, engine/render/gles2/) and null (unit tests). docs/rendering.md lists what a
// backend implements.
//
// Nodes submit quads in world coordinates (design pixels, origin bottom-left). Consecutive quads
// sharing texture, blend mode and program are drawn with one draw call; anything else (a change of
// texture, a point array, the end of the frame) closes the batch. Textures and programs get their
// backend side (DeviceObject) from the renderer that draws them, at the first draw.
#include <cstddef>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Quad.h"

namespace engine {

class GLProgram;
class Image;
class Texture2D;

struct RenderStats {
    unsigned drawCalls = 0;
    unsigned quads = 0;
    unsigned points = 0;
    unsigned textures = 0;  // different textures the frame's quads used (counted by GLES2)
};

class Renderer {
  public:
    virtual ~Renderer();

    // The backend that builds programs linked outside a frame and answers checkGLError: the one the
    // host (or a test) made current, null before.
    static Renderer* current();
    void makeCurrent();

    // Starts a frame, clearing to the colour.
    virtual void beginFrame(const Color4F& clear) = 0;
    // Flushes everything queued and finishes the frame (the host swaps buffers afterwards).
    virtual void endFrame() = 0;

    // Queues a quad. `program` null = the built-in textured program. A null texture draws white.
    virtual void drawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend,
                          GLProgram* program = nullptr) = 0;
    // Draws `count` points (x, y float pairs, tightly packed, client memory) with the program at once,
    // with model-view `modelView` under the renderer's projection. One draw call, even when empty.
    virtual void drawPoints(GLProgram& program, const float* xy, size_t count,
                            const AffineTransform& modelView, BlendMode blend) = 0;
    // Draws whatever is queued now.
    virtual void flush() = 0;

    // The design area the projection maps onto the whole viewport (exact fit), default 480 x 854.
    virtual void setDesignSize(const Size& size) { m_designSize = size; }
    const Size& getDesignSize() const { return m_designSize; }
    // The framebuffer size in pixels; the design area fills all of it until setDesignViewport.
    virtual void setViewportSize(int width, int height) {
        m_viewportWidth = width;
        m_viewportHeight = height;
        m_designViewport = {0, 0, width, height};
    }
    int getViewportWidth() const { return m_viewportWidth; }
    int getViewportHeight() const { return m_viewportHeight; }
    // The part of the framebuffer the design area is drawn into (pixels, origin bottom-left), for a
    // window of another shape: the rest is cleared to black and nothing is drawn there.
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Viewport& other) const = default;
    };
    virtual void setDesignViewport(const Viewport& area) { m_designViewport = area; }
    const Viewport& getDesignViewport() const { return m_designViewport; }

    // Reads the framebuffer as RGBA, top row first. False when the backend has no pixels.
    virtual bool readPixels(Image& out) = 0;
    // Waits until everything submitted has been drawn: the host calls it every frame, so the driver
    // never queues frames (a backlog stalls the next upload and grows memory).
    virtual void finish() = 0;

    // Compiles and links the program now. False (logged, the program marked failed) when it does not build.
    virtual bool buildProgram(GLProgram& program) = 0;
    // Logs the graphics API's pending errors after `operation`; true when there were none.
    virtual bool checkErrors(const char* operation) = 0;
    // What draws: "OpenGL ES 3.2 Mesa ... / llvmpipe ..." and the like.
    virtual std::string describe() const = 0;

    // Statistics of the last finished frame, and of the frame being drawn.
    const RenderStats& getLastFrameStats() const { return m_lastFrame; }
    const RenderStats& getFrameStats() const { return m_frame; }
    // For drawing done outside the renderer's own batches.
    void addDrawCalls(unsigned count) { m_frame.drawCalls += count; }

  protected:
    void startStats() { m_frame = {}; }
    void finishStats() { m_lastFrame = m_frame; }

    RenderStats m_frame;
    RenderStats m_lastFrame;
    Size m_designSize{480.0f, 854.0f};
    int m_viewportWidth = 480;
    int m_viewportHeight = 854;
    Viewport m_designViewport{0, 0, 480, 854};
};

}  // namespace engine
