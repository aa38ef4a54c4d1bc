/*
 * Counts the draw calls that batching would cost, without drawing: a quad with a different key
 * flushes the queue first, and flushing a non-empty batch adds one call.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/GLProgram.h"

namespace engine {

void NullRenderer::beginFrame(const Color4F&) {
    startStats();
    m_batch.clear();
    m_quads.clear();
}

void NullRenderer::endFrame() {
    // The last batch must be counted before finishStats copies the counters.
    flush();
    finishStats();
    ++m_frames;
}

void NullRenderer::drawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend, GLProgram* program) {
    const QuadBatch::Key key{texture, blend, program};
    if (m_batch.needsFlushBefore(key))
        flush();
    m_batch.add(key, quad);
    // Recorded apart from m_batch, whose quads are dropped at each flush.
    m_quads.push_back({texture, blend, quad});
    ++m_frame.quads;
}

void NullRenderer::drawPoints(GLProgram&, const float* xy, size_t count, const AffineTransform&, BlendMode) {
    flush();
    ++m_frame.drawCalls;
    m_frame.points += static_cast<unsigned>(xy ? count : 0);
}

void NullRenderer::flush() {
    if (m_batch.empty())
        return;
    ++m_frame.drawCalls;
    m_batch.clear();
}

bool NullRenderer::readPixels(Image&) {
    return false;
}

bool NullRenderer::buildProgram(GLProgram& program) {
    return !program.hasFailed();
}

}  // namespace engine
