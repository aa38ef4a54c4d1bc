/*
 * Groups quads into batches without changing which one ends up on top. add() files each quad as it
 * arrives, then arrange() joins batches where it can and copies the quads into one array. m_quads
 * keeps submission order; a batch is a chain of indices through m_next, so joining two batches
 * relinks one entry instead of moving quads. Running out of test budget counts as an overlap,
 * which keeps the order.
 */
#include "engine/render/QuadMerger.h"

#include <algorithm>

namespace engine {

namespace {

constexpr uint32_t kNone = UINT32_MAX;
// Quad-against-quad tests one quad may cost before it gives up looking further back (a new batch
// is always correct, only dearer).
constexpr uint32_t kTestBudget = 4096;

// The box is axis-aligned, so a rotated quad gets a larger one than it fills; a false overlap only
// costs a batch.
QuadMerger::Box boxOf(const Quad& quad) {
    const Point corners[3] = {quad.br.position, quad.tl.position, quad.tr.position};
    QuadMerger::Box box{quad.bl.position.x, quad.bl.position.y, quad.bl.position.x, quad.bl.position.y};
    for (const Point& p : corners) {
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

// Boxes that only touch share no pixel (a pixel centre on a shared edge belongs to one side).
bool overlap(const QuadMerger::Box& a, const QuadMerger::Box& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

void grow(QuadMerger::Box& bounds, const QuadMerger::Box& box) {
    bounds.minX = std::min(bounds.minX, box.minX);
    bounds.minY = std::min(bounds.minY, box.minY);
    bounds.maxX = std::max(bounds.maxX, box.maxX);
    bounds.maxY = std::max(bounds.maxY, box.maxY);
}

bool fullAlpha(const Quad& quad) {
    return quad.bl.color.a == 255 && quad.br.color.a == 255 && quad.tl.color.a == 255 &&
           quad.tr.color.a == 255;
}

}  // namespace

bool QuadMerger::coversAny(const Batch& batch, const Box& box, uint32_t& budget) const {
    if (!overlap(batch.bounds, box))
        return false;
    for (uint32_t q = batch.first; q != kNone; q = m_next[q]) {
        if (budget == 0)
            return true;
        --budget;
        if (overlap(m_boxes[q], box))
            return true;
    }
    return false;
}

void QuadMerger::add(const QuadBatch::Key& key, const Quad& quad) {
    const Box box = boxOf(quad);
    const auto index = static_cast<uint32_t>(m_quads.size());
    m_quads.push_back(quad);
    m_boxes.push_back(box);
    m_next.push_back(kNone);

    uint32_t budget = kTestBudget;
    Batch* target = nullptr;
    // Searches from the newest batch back, since joining an older one draws the quad before
    // everything in the batches after it. With batches A, B, a new A quad clear of B joins the
    // first; one overlapping B opens a third.
    for (size_t b = m_batches.size(); b-- > 0;) {
        Batch& batch = m_batches[b];
        // The key is compared before any overlap test: a quad may cover others of its own batch,
        // as it is appended after them.
        if (batch.key == key && batch.count < m_maxPerBatch) {
            target = &batch;
            break;
        }
        if (!m_merging || coversAny(batch, box, budget))
            break;
    }
    if (!target) {
        // The count starts at 0 so that the first quad skips the link below; otherwise its m_next
        // would point to itself and the chain would never end.
        m_batches.push_back({key, box, index, index, 0, 0, true});
        target = &m_batches.back();
    }
    if (target->count > 0)
        m_next[target->last] = index;
    target->last = index;
    ++target->count;
    grow(target->bounds, box);
    target->opaqueColors = target->opaqueColors && fullAlpha(quad);
}

bool QuadMerger::batchesOverlap(const Batch& a, const Batch& b, uint32_t& budget) const {
    if (!overlap(a.bounds, b.bounds))
        return false;
    for (uint32_t q = a.first; q != kNone; q = m_next[q]) {
        // coversAny can spend the last test and still return false, so the budget is checked here
        // too.
        if (coversAny(b, m_boxes[q], budget) || budget == 0)
            return true;
    }
    return false;
}

// A batch no later quad could join moves forward into the next batch of its key when nothing
// drawn in between overlaps it: its quads then come just before that batch's own, still after
// everything they covered.
void QuadMerger::sinkBatches() {
    // Going front to back lets a batch that absorbed an earlier one move on in its own turn.
    for (size_t i = 0; i < m_batches.size(); ++i) {
        Batch& early = m_batches[i];
        uint32_t budget = kTestBudget;
        for (size_t j = i + 1; j < m_batches.size(); ++j) {
            Batch& later = m_batches[j];
            if (later.count == 0)
                continue;
            if (later.key == early.key) {
                if (early.count + later.count > m_maxPerBatch)
                    break;
                // Chain 0, 2 put before chain 5, 6 gives 0, 2, 5, 6; later.last stays valid
                // because only the front changes.
                m_next[early.last] = later.first;
                later.first = early.first;
                later.count += early.count;
                grow(later.bounds, early.bounds);
                later.opaqueColors = later.opaqueColors && early.opaqueColors;
                early.count = 0;
                break;
            }
            if (batchesOverlap(early, later, budget))
                break;
        }
    }
    m_batches.erase(
        std::remove_if(m_batches.begin(), m_batches.end(), [](const Batch& b) { return b.count == 0; }),
        m_batches.end());
}

void QuadMerger::arrange() {
    if (m_merging)
        sinkBatches();
    m_arranged.resize(m_quads.size());
    uint32_t start = 0;
    for (Batch& batch : m_batches) {
        // Batches of 3 and 2 quads start at 0 and 3.
        batch.start = start;
        uint32_t at = start;
        for (uint32_t q = batch.first; q != kNone; q = m_next[q])
            m_arranged[at++] = m_quads[q];
        start += batch.count;
    }
}

void QuadMerger::clear() {
    m_quads.clear();
    m_boxes.clear();
    m_next.clear();
    m_batches.clear();
    m_arranged.clear();
}

}  // namespace engine
