#pragma once
// The quads of a frame gathered into as few batches as the picture allows: a quad joins the latest
// batch of its texture, blend and program unless a quad of another batch queued after that one
// overlaps it, so the drawing order of every pair of overlapping quads stays as submitted and the
// picture does not change. Sheets that take turns in the node tree without covering each other
// cost one draw call each. No GL here; a backend draws what `arrange()` lays out.
#include <cstdint>
#include <vector>

#include "engine/render/QuadBatch.h"

namespace engine {

class QuadMerger {
  public:
    struct Box {
        float minX, minY, maxX, maxY;
    };
    struct Batch {
        QuadBatch::Key key;
        Box bounds;
        uint32_t first;  // index of the batch's first quad in submission order
        uint32_t last;
        uint32_t count;
        uint32_t start;     // after arrange(): where the batch begins in arranged()
        bool opaqueColors;  // every vertex of the batch at full alpha
    };

    // `maxPerBatch` caps a batch (the backend's index range). With merging off, a quad joins only
    // the batch just before it (draws exactly as submitted).
    explicit QuadMerger(uint32_t maxPerBatch) : m_maxPerBatch(maxPerBatch) {}
    void setMerging(bool merging) { m_merging = merging; }
    bool isMerging() const { return m_merging; }

    void add(const QuadBatch::Key& key, const Quad& quad);
    bool empty() const { return m_quads.empty(); }
    size_t size() const { return m_quads.size(); }
    // Merges batches that can wait for a later one of their key, then lays the quads out batch
    // after batch (each batch in submission order) into arranged().
    void arrange();
    const std::vector<Batch>& batches() const { return m_batches; }
    const std::vector<Quad>& arranged() const { return m_arranged; }
    // Forgets the quads, keeping the memory for the next ones.
    void clear();

  private:
    bool coversAny(const Batch& batch, const Box& box, uint32_t& budget) const;
    bool batchesOverlap(const Batch& a, const Batch& b, uint32_t& budget) const;
    void sinkBatches();

    uint32_t m_maxPerBatch;
    bool m_merging = true;
    std::vector<Quad> m_quads;
    std::vector<Box> m_boxes;
    std::vector<uint32_t> m_next;  // the next quad of the same batch, or kNone
    std::vector<Batch> m_batches;
    std::vector<Quad> m_arranged;
};

}  // namespace engine
