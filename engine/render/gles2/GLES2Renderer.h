#pragma once
// The GLES 2.0 backend (GLSL ES 1.00 shaders): gathers a frame's quads into merged batches
// (QuadMerger), streams them into vertex buffers made once (a ring of three, each grown to the
// largest frame) and draws each batch with a single glDrawElements, without blending when its
// texture and colours are opaque; makes, uploads and deletes the GL side of textures and programs. Every GL
// call of the engine is made here. Needs its context current from init() until it is destroyed (the host
// destroys it before the context).
#include <vector>

#include "engine/render/Matrix4.h"
#include "engine/render/QuadMerger.h"
#include "engine/render/Renderer.h"
#include "engine/render/gles2/GLES2Owner.h"

namespace engine {

class GLES2Renderer : public Renderer {
  public:
    // Quads per draw call at most (16-bit indices).
    static constexpr size_t kMaxQuadsPerBatch = 16384;

    GLES2Renderer();
    ~GLES2Renderer() override;
    // Compiles the built-in program and becomes the current renderer; false (with a log line) when
    // GL is not usable.
    bool init();

    void beginFrame(const Color4F& clear) override;
    void endFrame() override;
    void drawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend, GLProgram* program) override;
    void drawPoints(GLProgram& program, const float* xy, size_t count, const AffineTransform& modelView,
                    BlendMode blend) override;
    void flush() override;
    bool readPixels(Image& out) override;
    void finish() override;
    bool buildProgram(GLProgram& program) override;
    bool checkErrors(const char* operation) override;
    std::string describe() const override;

    // The program quads use when they name none (attributes a_position, a_color, a_texCoord).
    GLProgram* getDefaultProgram() const { return m_defaultProgram; }
    // Off: every quad drawn in submission order with blending on, one batch per run of equal
    // texture, blend and program (the plain drawing merged frames are compared with).
    void setMergingBatches(bool merging) { m_merger.setMerging(merging); }

  private:
    Matrix4 projection() const;
    void upload();
    void drawBatch(const QuadMerger::Batch& batch);
    void pointAttributes(uint32_t firstQuad);
    void applyBlend(BlendMode blend, bool opaque);
    void countTexture(const Texture2D* texture);

    static constexpr int kRingSize = 3;

    GLES2Owner m_owner = std::make_shared<const int>(0);
    QuadMerger m_merger{kMaxQuadsPerBatch};
    GLProgram* m_defaultProgram = nullptr;
    unsigned m_indexBuffer = 0;
    unsigned m_vertexBuffers[kRingSize] = {};
    size_t m_bufferQuads[kRingSize] = {};  // capacity of each, in quads
    int m_ring = 0;                        // the buffer of this frame
    size_t m_frameQuads = 0;               // quads of this frame already in it
    size_t m_segmentStart = 0;             // where the quads being drawn begin in it
    Texture2D* m_whiteTexture = nullptr;   // retained
    // GL state as last set, so a frame sets each only when it changes.
    const void* m_boundProgram = nullptr;
    bool m_attributesSet = false;
    size_t m_attributeBase = 0;  // quad the attribute pointers start at
    bool m_blendKnown = false;
    bool m_blendEnabled = true;
    BlendMode m_currentBlend = BlendMode::Premultiplied;
    std::vector<const Texture2D*> m_frameTextures;
};

}  // namespace engine
