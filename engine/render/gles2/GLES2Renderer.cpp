/*
 * Draws batched textured quads and point lists through OpenGL ES 2. drawQuad() only queues;
 * flush() arranges the queue into batches, uploads all their quads to the current ring buffer and
 * issues one draw call per batch that has a working program. beginFrame() and endFrame() bracket a
 * frame, and drawPoints() and readPixels() flush first so that earlier quads land before them.
 * Cached blend, program and attribute state avoids repeated GL calls, so code that changes such
 * state must also reset the matching member.
 */
#include "engine/render/gles2/GLES2Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gles2/GLES2Errors.h"
#include "engine/render/gles2/GLES2Program.h"
#include "engine/render/gles2/GLES2Texture.h"

namespace engine {

// pointAttributes() describes two floats, four colour bytes and two floats: 8 + 4 + 8 = 20 bytes.
// Padding would break the stride and the offsets.
static_assert(sizeof(QuadVertex) == 20, "vertex layout the attribute pointers rely on");
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex), "quads are four packed vertices");

GLES2Renderer::GLES2Renderer() = default;

// Needs the context still current. The default program is released before m_owner is reset,
// because a GLES2Program deletes its GL name only while its owner is alive.
GLES2Renderer::~GLES2Renderer() {
    if (m_defaultProgram)
        m_defaultProgram->release();
    if (m_whiteTexture)
        m_whiteTexture->release();
    if (m_indexBuffer)
        glDeleteBuffers(1, &m_indexBuffer);
    if (m_vertexBuffers[0])
        glDeleteBuffers(kRingSize, m_vertexBuffers);
    // Textures and programs that outlive the renderer keep GL names of this context: gone with it.
    m_owner.reset();
}

bool GLES2Renderer::init() {
    if (!glGetString(GL_VERSION)) {
        log("GLES2Renderer: no current GL context");
        return false;
    }
    m_defaultProgram = new GLProgram();
    m_defaultProgram->initWithVertexShaderByteArray(GLES2Program::defaultVertexSource(),
                                                    GLES2Program::defaultFragmentSource());
    m_defaultProgram->addAttribute("a_position", GLProgram::kAttribPosition);
    m_defaultProgram->addAttribute("a_color", GLProgram::kAttribColor);
    m_defaultProgram->addAttribute("a_texCoord", GLProgram::kAttribTexCoord);
    if (!buildProgram(*m_defaultProgram)) {
        log("GLES2Renderer: the built-in program does not build");
        return false;
    }

    // One static index list serves every batch: quad q uses vertices 4q to 4q + 3, so quad 2 gets
    // 8, 9, 10, 10, 9, 11. Indices are 16-bit, so kMaxQuadsPerBatch must not exceed 16384 (65536 /
    // 4).
    std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
    for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        // bl, br, tl and tl, br, tr
        const GLushort quad[6] = {base,
                                  static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);
    glGenBuffers(kRingSize, m_vertexBuffers);

    // Stands in for a missing texture: sampling white leaves the vertex colour unchanged, which
    // gives plain coloured quads.
    m_whiteTexture = new Texture2D();
    m_whiteTexture->initWithImage(Image(1, 1, Color4B(255, 255, 255, 255)));
    if (!logGLErrors("GLES2Renderer::init"))
        return false;
    makeCurrent();
    return true;
}

Matrix4 GLES2Renderer::projection() const {
    return Matrix4::orthographic(0.0f, m_designSize.width, 0.0f, m_designSize.height);
}

void GLES2Renderer::beginFrame(const Color4F& clear) {
    startStats();
    m_merger.clear();
    m_frameTextures.clear();
    // Forgetting the cached state makes the first batch set blend function, program and matrix
    // afresh, so a design size changed between frames is picked up. The attributes must be set
    // again too, as they still point into the previous ring buffer.
    m_blendKnown = false;
    m_boundProgram = nullptr;
    m_attributesSet = false;
    // A buffer the last frames did not draw from, so writing it never waits for them.
    m_ring = (m_ring + 1) % kRingSize;
    m_frameQuads = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    m_blendEnabled = true;
    const Viewport& area = m_designViewport;
    // glClear ignores the viewport but obeys the scissor. So the scissor goes off for the black
    // clear of the whole surface, then on for the design area, which alone gets the clear colour.
    // With a 1280x720 surface and an area of 960x720 at x = 160, two black bars 160 wide remain.
    const bool bars = !(area == Viewport{0, 0, m_viewportWidth, m_viewportHeight});
    if (bars) {
        // Black bars around the design area; the scissor keeps large points inside it too.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, m_viewportWidth, m_viewportHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, area.width, area.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(area.x, area.y, area.width, area.height);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLES2Renderer::endFrame() {
    flush();
    finishStats();
    logGLErrors("frame");
}

void GLES2Renderer::drawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend,
                             GLProgram* program) {
    const QuadBatch::Key key{texture ? texture : m_whiteTexture, blend, program ? program : m_defaultProgram};
    m_merger.add(key, quad);
    ++m_frame.quads;
}

void GLES2Renderer::flush() {
    if (m_merger.empty())
        return;
    // The order matters: upload() copies the arranged quads and sets m_segmentStart, to which
    // drawBatch() adds each batch's own start.
    m_merger.arrange();
    upload();
    for (const QuadMerger::Batch& batch : m_merger.batches())
        drawBatch(batch);
    m_merger.clear();
}

// Appends the arranged quads to this frame's buffer, growing it (once, to the largest frame yet)
// when they do not fit.
void GLES2Renderer::upload() {
    const std::vector<Quad>& quads = m_merger.arranged();
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffers[m_ring]);
    size_t& capacity = m_bufferQuads[m_ring];
    // With room for 100 quads, 80 already used and 30 more to come, 110 does not fit, so the
    // capacity becomes max(200, 110) = 200. The new storage starts empty: the 30 quads go to
    // offset 0 and m_frameQuads ends at 30.
    if (m_frameQuads + quads.size() > capacity) {
        // The quads drawn from the old storage this frame keep it until they are drawn.
        capacity = std::max(capacity * 2, m_frameQuads + quads.size());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(Quad)), nullptr,
                     GL_STREAM_DRAW);
        m_frameQuads = 0;
        m_attributesSet = false;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(m_frameQuads * sizeof(Quad)),
                    static_cast<GLsizeiptr>(quads.size() * sizeof(Quad)), quads.data());
    m_segmentStart = m_frameQuads;
    m_frameQuads += quads.size();
}

// Makes vertex 0 of the index list mean the first vertex of `firstQuad`; for quad 10 the base is
// 10 * 80 = 800 bytes. The buffer must be bound to GL_ARRAY_BUFFER, because glVertexAttribPointer
// captures that binding.
void GLES2Renderer::pointAttributes(uint32_t firstQuad) {
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    const size_t base = firstQuad * sizeof(Quad);
    glEnableVertexAttribArray(GLProgram::kAttribPosition);
    glEnableVertexAttribArray(GLProgram::kAttribColor);
    glEnableVertexAttribArray(GLProgram::kAttribTexCoord);
    glVertexAttribPointer(GLProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(QuadVertex, position)));
    glVertexAttribPointer(GLProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(QuadVertex, color)));
    glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(QuadVertex, u)));
    m_attributeBase = firstQuad;
    m_attributesSet = true;
}

// Turning blending off leaves GL's blend function in place, so m_currentBlend stays valid and a
// later blended batch of the same mode only needs glEnable.
void GLES2Renderer::applyBlend(BlendMode blend, bool opaque) {
    if (opaque) {
        if (m_blendEnabled)
            glDisable(GL_BLEND);
        m_blendEnabled = false;
        return;
    }
    if (!m_blendEnabled)
        glEnable(GL_BLEND);
    m_blendEnabled = true;
    if (m_blendKnown && m_currentBlend == blend)
        return;
    switch (blend) {
        case BlendMode::Premultiplied:
            // Premultiplied colour already contains its alpha: half-transparent white (0.5) over
            // 0.2 gives 0.5 + 0.5 * 0.2 = 0.6.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::Straight:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
    m_currentBlend = blend;
    m_blendKnown = true;
}

// Counts distinct textures in a frame, however many batches use each one.
void GLES2Renderer::countTexture(const Texture2D* texture) {
    if (std::find(m_frameTextures.begin(), m_frameTextures.end(), texture) != m_frameTextures.end())
        return;
    m_frameTextures.push_back(texture);
    m_frame.textures = static_cast<unsigned>(m_frameTextures.size());
}

void GLES2Renderer::drawBatch(const QuadMerger::Batch& batch) {
    const QuadBatch::Key& key = batch.key;
    const GLES2Program* program = GLES2Program::prepare(*key.program, m_owner);
    if (!program)
        return;  // a broken custom program draws nothing (it logged why)
    // The matrix is stored in the program, so consecutive batches with the same program need
    // neither call.
    if (m_boundProgram != program) {
        program->use();
        program->setModelViewProjection(projection());
        m_boundProgram = program;
    }
    const GLES2Texture& texture = GLES2Texture::bind(*key.texture, m_owner);
    // Full alpha over an opaque picture with the built-in program: blending would give the source
    // exactly, so it is skipped.
    const bool opaque = m_merger.isMerging() && key.blend == BlendMode::Premultiplied &&
                        key.program == m_defaultProgram && batch.opaqueColors && texture.isOpaque();
    applyBlend(key.blend, opaque);

    // 16-bit indices reach only kMaxQuadsPerBatch quads past the attribute base, so the pointers
    // move only when the batch lies outside that window. Otherwise the index offset selects it:
    // with base 0 and first 10, drawing starts 10 * 6 * 2 = 120 bytes into the index buffer, at
    // vertex 40.
    const size_t first = m_segmentStart + batch.start;
    if (!m_attributesSet || first < m_attributeBase ||
        first + batch.count > m_attributeBase + kMaxQuadsPerBatch)
        pointAttributes(static_cast<uint32_t>(first));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>((first - m_attributeBase) * 6 * sizeof(GLushort)));
    ++m_frame.drawCalls;
    countTexture(key.texture);
}

void GLES2Renderer::drawPoints(GLProgram& program, const float* xy, size_t count,
                               const AffineTransform& modelView, BlendMode blend) {
    flush();
    // `xy` is client memory; with a buffer bound, GL would take the pointer as an offset into it.
    // The quad attributes are overwritten below, so the next batch must set them again.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_attributesSet = false;
    applyBlend(blend, false);
    const GLES2Program* gl = GLES2Program::prepare(program, m_owner);
    if (!gl)
        return;
    gl->use();
    m_boundProgram = nullptr;  // its matrix is not the quads' one
    gl->setModelViewProjection(projection() * Matrix4::fromAffine(modelView));
    // Points supply positions only. Arrays left enabled would still be read from the quad buffer;
    // pointAttributes() enables them again.
    glDisableVertexAttribArray(GLProgram::kAttribColor);
    glDisableVertexAttribArray(GLProgram::kAttribTexCoord);
    glEnableVertexAttribArray(GLProgram::kAttribPosition);
    glVertexAttribPointer(GLProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, xy);
    // A null `xy` draws zero points. GL reads the array during this call, so the caller's memory
    // need not outlive it.
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(xy ? count : 0));
    logGLErrors("drawPoints");
    ++m_frame.drawCalls;
    m_frame.points += static_cast<unsigned>(xy ? count : 0);
}

// `out` is written only on success; an empty viewport or a GL error leaves it as it was.
bool GLES2Renderer::readPixels(Image& out) {
    flush();
    Image image(m_viewportWidth, m_viewportHeight);
    if (image.empty())
        return false;
    // Alignment 1 means rows without padding, matching the tightly packed image.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_viewportWidth, m_viewportHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.getPixels().data());
    if (!logGLErrors("glReadPixels"))
        return false;
    image.flipVertically();  // GL's first row is the bottom one
    out = std::move(image);
    return true;
}

// Waits for commands already given to GL; quads still queued in m_merger are not among them.
void GLES2Renderer::finish() {
    glFinish();
}

bool GLES2Renderer::buildProgram(GLProgram& program) {
    return GLES2Program::prepare(program, m_owner) != nullptr;
}

bool GLES2Renderer::checkErrors(const char* operation) {
    return logGLErrors(operation);
}

std::string GLES2Renderer::describe() const {
    // glGetString returns null without a current context, which shows as "?".
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
}

}  // namespace engine
