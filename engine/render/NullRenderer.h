#pragma once
// A renderer without GL for unit tests: applies the same batching rule as the GLES2 backend and
// records what was drawn, so tests can count draw calls and look at the quads.
#include <vector>

#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
  public:
    struct DrawnQuad {
        const Texture2D* texture;
        BlendMode blend;
        Quad quad;
    };

    void beginFrame(const Color4F& clear) override;
    void endFrame() override;
    void drawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend, GLProgram* program) override;
    void drawPoints(GLProgram& program, const float* xy, size_t count, const AffineTransform& modelView,
                    BlendMode blend) override;
    void flush() override;
    bool readPixels(Image& out) override;  // always false
    void finish() override {}
    bool buildProgram(GLProgram& program) override;  // nothing to build: true unless it failed before
    bool checkErrors(const char*) override { return true; }
    std::string describe() const override { return "null renderer"; }

    // Every quad of the frame being drawn (or of the last one, after endFrame), in submission order.
    const std::vector<DrawnQuad>& getQuads() const { return m_quads; }
    unsigned getFrameCount() const { return m_frames; }

  private:
    QuadBatch m_batch;
    std::vector<DrawnQuad> m_quads;
    unsigned m_frames = 0;
};

}  // namespace engine
