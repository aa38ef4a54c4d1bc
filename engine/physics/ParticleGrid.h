#pragma once
// Neighbour search for particles: square cells numbered row by row over the liquid's bounding
// box, particles sorted by cell with a stable radix sort (ties keep creation order), positions
// gathered in that order. Rows are swept once for neighbouring cells, so a build and a pair
// search are linear in the particle count, and every query visits particles in a fixed order,
// which keeps the simulation deterministic.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

class ParticleGrid {
  public:
    void build(const b2Vec2* positions, int32 count, float cellSize);

    struct Pair {
        int32 a, b;
        float dx, dy;  // from a to b
        float distanceSquared;
    };
    // Every pair of particles (by index) closer than `range` (at most the cell size), once, in a
    // fixed order. `pairs` keeps its storage from call to call.
    void findPairsWithin(float range, std::vector<Pair>& pairs, size_t& count) const;

    // The particles row by row from the bottom of the liquid, left to right within a row.
    const std::vector<int32>& sortedIndices() const { return m_index; }

    // Calls visit(i) for every particle whose cell overlaps the box.
    template <class Visit>
    void forEachInBox(const b2AABB& box, Visit&& visit) const;

  private:
    int64_t cellOf(float coordinate) const;
    size_t firstAtOrAfter(uint64_t key) const;

    float m_inverseCell = 1.0f;
    int64_t m_minX = 0, m_minY = 0, m_width = 1, m_height = 1;  // cells of the bounding box
    std::vector<uint64_t> m_key, m_keyScratch;                  // sorted
    std::vector<int32> m_index, m_indexScratch;                 // particle of each sorted slot
    std::vector<int64_t> m_cellX, m_cellY;
    std::vector<float> m_x, m_y;  // positions in sorted order
    std::vector<int32> m_counts;
};

template <class Visit>
void ParticleGrid::forEachInBox(const b2AABB& box, Visit&& visit) const {
    if (m_key.empty())
        return;
    int64_t x0 = std::max<int64_t>(cellOf(box.lowerBound.x) - m_minX, 0);
    int64_t x1 = std::min<int64_t>(cellOf(box.upperBound.x) - m_minX, m_width - 1);
    int64_t y0 = std::max<int64_t>(cellOf(box.lowerBound.y) - m_minY, 0);
    int64_t y1 = std::min<int64_t>(cellOf(box.upperBound.y) - m_minY, m_height - 1);
    if (x0 > x1 || y0 > y1)
        return;
    for (int64_t row = y0; row <= y1; ++row) {
        uint64_t last = uint64_t(row * m_width + x1);
        for (size_t k = firstAtOrAfter(uint64_t(row * m_width + x0)); k < m_key.size() && m_key[k] <= last;
             ++k)
            visit(m_index[k]);
    }
}

}  // namespace engine
