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

    // Calls visit(a, b, dx, dy, distanceSquared) once for every pair of particles (by index)
    // closer than `range` (at most the cell size), with (dx, dy) from a to b.
    template <class Visit>
    void forEachPairWithin(float range, Visit&& visit) const;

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
void ParticleGrid::forEachPairWithin(float range, Visit&& visit) const {
    const float rangeSquared = range * range;
    const size_t n = m_key.size();
    const uint64_t* key = m_key.data();
    const float* x = m_x.data();
    const float* y = m_y.data();
    const int32* index = m_index.data();
    auto test = [&](size_t i, size_t j) {
        float dx = x[j] - x[i], dy = y[j] - y[i];
        float distanceSquared = dx * dx + dy * dy;
        if (distanceSquared < rangeSquared)
            visit(index[i], index[j], dx, dy, distanceSquared);
    };
    const uint64_t width = uint64_t(m_width);
    size_t upper = 0;  // sweeps the row above, never backwards
    for (size_t start = 0; start < n;) {
        const uint64_t cell = key[start];
        size_t end = start + 1;
        while (end < n && key[end] == cell)
            ++end;
        const uint64_t column = cell % width;
        size_t rightEnd = end;
        if (column + 1 < width) {
            while (rightEnd < n && key[rightEnd] == cell + 1)
                ++rightEnd;
        }
        const uint64_t low = cell + width - (column > 0 ? 1 : 0);
        const uint64_t high = cell + width + (column + 1 < width ? 1 : 0);
        while (upper < n && key[upper] < low)
            ++upper;
        size_t upperEnd = upper;
        while (upperEnd < n && key[upperEnd] <= high)
            ++upperEnd;
        for (size_t i = start; i < end; ++i) {
            for (size_t j = i + 1; j < rightEnd; ++j)  // the same cell, then the one to the right
                test(i, j);
            for (size_t j = upper; j < upperEnd; ++j)
                test(i, j);
        }
        start = end;
    }
}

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
