/*
 * Sorts particles into square cells and finds close pairs by walking the sorted list. build has to
 * run first: it turns positions into cell keys relative to the lowest occupied column and row,
 * sorts keys and particle numbers together and copies the positions into that order. The queries
 * read only what build stored, so later movement goes unnoticed until the next build.
 */
#include "engine/physics/ParticleGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Rounds down, so the cells on either side of zero are equally wide: a scaled -2.5 truncates to
// -2, which is greater, and becomes -3, while -3.0 stays -3.
int64_t ParticleGrid::cellOf(float coordinate) const {
    // Far-away or broken (NaN) positions land in the outermost cells instead of overflowing.
    constexpr float kLimit = 1.0e6f;
    float cell = coordinate * m_inverseCell;
    // The negated comparison also catches NaN, which fails any ordering test.
    if (!(cell > -kLimit))
        cell = -kLimit;
    if (!(cell < kLimit))
        cell = kLimit;
    int64_t whole = int64_t(cell);  // towards zero; one less below zero unless exact
    return whole - (float(whole) > cell ? 1 : 0);
}

size_t ParticleGrid::firstAtOrAfter(uint64_t key) const {
    return size_t(std::lower_bound(m_key.begin(), m_key.end(), key) - m_key.begin());
}

// Tests each occupied cell against itself, its right neighbour and the three cells above; pairs
// with cells to the left or below were found on those cells' turns. Only the first `count` entries
// of `pairs` are results.
void ParticleGrid::findPairsWithin(float range, std::vector<Pair>& pairs, size_t& count) const {
    const float rangeSquared = range * range;
    const size_t n = m_key.size();
    const uint64_t* key = m_key.data();
    const float* x = m_x.data();
    const float* y = m_y.data();
    const int32* index = m_index.data();
    const uint64_t width = uint64_t(m_width);
    count = 0;
    size_t upper = 0;  // sweeps the row above, never backwards
    for (size_t start = 0; start < n;) {
        const uint64_t cell = key[start];
        size_t end = start + 1;
        while (end < n && key[end] == cell)
            ++end;
        const uint64_t column = cell % width;
        size_t rightEnd = end;
        // In the last column, cell + 1 would be the first cell of the next row.
        if (column + 1 < width) {
            while (rightEnd < n && key[rightEnd] == cell + 1)
                ++rightEnd;
        }
        // `low` never falls from one occupied cell to the next, so `upper` can stay where it is;
        // upperEnd starts afresh because the windows of adjacent cells overlap.
        const uint64_t low = cell + width - (column > 0 ? 1 : 0);
        const uint64_t high = cell + width + (column + 1 < width ? 1 : 0);
        while (upper < n && key[upper] < low)
            ++upper;
        size_t upperEnd = upper;
        while (upperEnd < n && key[upperEnd] <= high)
            ++upperEnd;
        // Room for every candidate of this cell, so the loops below store without a branch.
        size_t candidates = (end - start) * ((rightEnd - start) + (upperEnd - upper));
        // With 3 particles here, 2 to the right and 4 above, this reserves 3 * (5 + 4) = 27 slots
        // for 21 tests.
        if (pairs.size() < count + candidates)
            pairs.resize(std::max(2 * pairs.size(), count + candidates));
        Pair* out = pairs.data();
        auto test = [&](size_t i, size_t j) {
            float dx = x[j] - x[i], dy = y[j] - y[i];
            float distanceSquared = dx * dx + dy * dy;
            // Stored every time, but `count` advances only on a hit, so the next candidate
            // overwrites a miss.
            out[count] = Pair{index[i], index[j], dx, dy, distanceSquared};
            count += distanceSquared < rangeSquared ? 1 : 0;
        };
        for (size_t i = start; i < end; ++i) {
            for (size_t j = i + 1; j < rightEnd; ++j)  // the same cell, then the one to the right
                test(i, j);
            for (size_t j = upper; j < upperEnd; ++j)
                test(i, j);
        }
        start = end;
    }
}

void ParticleGrid::build(const b2Vec2* positions, int32 count, float cellSize) {
    const size_t n = size_t(count);
    m_inverseCell = 1.0f / cellSize;
    m_cellX.resize(n);
    m_cellY.resize(n);
    m_key.resize(n);
    m_keyScratch.resize(n);
    m_index.resize(n);
    m_indexScratch.resize(n);
    m_x.resize(n);
    m_y.resize(n);
    if (n == 0)
        return;
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    for (size_t i = 0; i < n; ++i) {
        int64_t cx = cellOf(positions[i].x), cy = cellOf(positions[i].y);
        m_cellX[i] = cx;
        m_cellY[i] = cy;
        minX = std::min(minX, cx);
        maxX = std::max(maxX, cx);
        minY = std::min(minY, cy);
        maxY = std::max(maxY, cy);
    }
    m_minX = minX;
    m_minY = minY;
    m_width = maxX - minX + 1;
    m_height = maxY - minY + 1;
    uint64_t maxKey = 0;
    for (size_t i = 0; i < n; ++i) {
        // With a width of 5 and a lowest cell of (-3, 2), cell (-1, 3) gets key 1 * 5 + 2 = 7.
        m_key[i] = uint64_t((m_cellY[i] - minY) * m_width + (m_cellX[i] - minX));
        m_index[i] = int32(i);
        maxKey = std::max(maxKey, m_key[i]);
    }
    // Least significant byte first, only as many bytes as the largest key has; each pass is stable.
    m_counts.resize(257);
    for (int shift = 0; shift < 64 && (maxKey >> shift) != 0; shift += 8) {
        std::fill(m_counts.begin(), m_counts.end(), 0);
        for (size_t i = 0; i < n; ++i)
            ++m_counts[((m_key[i] >> shift) & 0xFF) + 1];
        // Byte b was counted in entry b + 1, so after summing, entry b holds the first slot for b.
        for (size_t b = 0; b < 256; ++b)
            m_counts[b + 1] += m_counts[b];
        for (size_t i = 0; i < n; ++i) {
            size_t slot = size_t(m_counts[(m_key[i] >> shift) & 0xFF]++);
            m_keyScratch[slot] = m_key[i];
            m_indexScratch[slot] = m_index[i];
        }
        m_key.swap(m_keyScratch);
        m_index.swap(m_indexScratch);
    }
    for (size_t k = 0; k < n; ++k) {
        const b2Vec2& p = positions[m_index[k]];
        m_x[k] = p.x;
        m_y[k] = p.y;
    }
}

}  // namespace engine
