#pragma once
// The GLES 2.0 backend (GLSL ES 1.00 shaders): batches quads into one vertex array and draws each
// batch with a single glDrawElements; makes, uploads and deletes the GL side of textures and
// programs. Every GL call of the engine is made here. Needs its context current from init() until
// it is destroyed (the host destroys it before the context).
#include "engine/render/Matrix4.h"
#include "engine/render/QuadBatch.h"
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

  private:
    Matrix4 projection() const;
    void drawBatch();
    void applyBlend(BlendMode blend);

    GLES2Owner m_owner = std::make_shared<const int>(0);
    QuadBatch m_batch;
    GLProgram* m_defaultProgram = nullptr;
    unsigned m_indexBuffer = 0;
    unsigned m_vertexBuffer = 0;
    Texture2D* m_whiteTexture = nullptr;  // retained
    bool m_blendKnown = false;
    BlendMode m_currentBlend = BlendMode::Premultiplied;
};

}  // namespace engine
