// QuadMerger: quads of one key merge across other keys' quads only where no overlap forbids it,
// and every overlapping pair keeps its order.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/QuadMerger.h"

namespace {

using engine::Quad;
using engine::QuadBatch;
using engine::QuadMerger;

// Made-up addresses that serve only as distinct keys. No texture stands behind them, so nothing
// here may dereference them.
const engine::Texture2D* const kSheetA = reinterpret_cast<const engine::Texture2D*>(0x10);
const engine::Texture2D* const kSheetB = reinterpret_cast<const engine::Texture2D*>(0x20);

// The position is the bottom-left corner. All four corners get the same alpha, since one that is
// less than full is enough to make a quad translucent.
Quad box(float x, float y, float w, float h, uint8_t alpha = 255) {
    Quad q;
    q.bl.position = {x, y};
    q.br.position = {x + w, y};
    q.tl.position = {x, y + h};
    q.tr.position = {x + w, y + h};
    for (engine::QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
        v->color = engine::Color4B(255, 255, 255, alpha);
    return q;
}

struct Submitted {
    char sheet;  // 'A' or 'B'
    float x, y;  // a 10 x 10 square
};

// The batches as letters ("AB": a batch of sheet A, then one of B).
std::string batchesOf(const std::vector<Submitted>& quads, bool merging = true, uint32_t cap = 100) {
    // The cap is the most quads one batch may hold; the default of 100 is far above what the cases
    // use.
    QuadMerger merger(cap);
    merger.setMerging(merging);
    for (const Submitted& s : quads)
        merger.add({s.sheet == 'A' ? kSheetA : kSheetB}, box(s.x, s.y, 10, 10));
    // Batches are read only after arrange, which decides them from all the quads added so far.
    merger.arrange();
    std::string letters;
    for (const QuadMerger::Batch& batch : merger.batches())
        letters += batch.key.texture == kSheetA ? 'A' : 'B';
    return letters;
}

}  // namespace

TEST(QuadMerger, MergesWhereNoOverlapIsInBetween) {
    struct Case {
        const char* what;
        std::vector<Submitted> quads;
        std::string batches;
    };
    // Squares are 10 wide, so B at 50 covers 50 to 60. In the third case the later A at (55, 5)
    // overlaps it and must stay on top, while the first A touches nothing and can move behind B to
    // join it: "BA". In the last case B lies over one A and under the other, so neither can move
    // and three batches remain.
    const Case cases[] = {
        {"apart: one batch a sheet", {{'A', 0, 0}, {'B', 50, 0}, {'A', 100, 0}}, "AB"},
        {"touching edges share no pixel", {{'A', 0, 0}, {'B', 10, 0}, {'A', 20, 0}}, "AB"},
        {"B below the later A, apart from the first", {{'A', 0, 0}, {'B', 50, 0}, {'A', 55, 5}}, "BA"},
        {"an early A sinks past B it does not touch",
         {{'A', 0, 0}, {'B', 50, 0}, {'B', 100, 0}, {'A', 95, 5}},
         "BA"},
        {"A below and above B", {{'A', 0, 0}, {'B', 5, 5}, {'A', 8, 8}}, "ABA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batchesOf(c.quads), c.batches) << c.what;
}

TEST(QuadMerger, WithoutMergingOnlyNeighboursJoin) {
    // The same quads give "AB" when merging is on; with it off, the B in between splits the two A
    // quads.
    EXPECT_EQ(batchesOf({{'A', 0, 0}, {'B', 50, 0}, {'A', 100, 0}}, false), "ABA");
    EXPECT_EQ(batchesOf({{'A', 0, 0}, {'A', 50, 0}, {'B', 100, 0}}, false), "AB");
}

TEST(QuadMerger, ABatchStopsAtItsCap) {
    // Three quads that could share a batch, with a cap of two: one batch of two and one of a
    // single quad.
    EXPECT_EQ(batchesOf({{'A', 0, 0}, {'A', 20, 0}, {'A', 40, 0}}, true, 2), "AA");
}

TEST(QuadMerger, ArrangesEachBatchInSubmissionOrderAndKnowsFullAlpha) {
    QuadMerger merger(100);
    merger.add({kSheetA}, box(0, 0, 10, 10));
    merger.add({kSheetB}, box(50, 0, 10, 10, 128));
    merger.add({kSheetA}, box(100, 0, 10, 10));
    merger.arrange();
    ASSERT_EQ(merger.batches().size(), 2u);
    // The quads were added at x 0, 50 and 100. The two of sheet A now lie side by side, in the
    // order they were added, and B follows.
    EXPECT_EQ(merger.arranged()[0].bl.position.x, 0.0f);
    EXPECT_EQ(merger.arranged()[1].bl.position.x, 100.0f);
    EXPECT_EQ(merger.arranged()[2].bl.position.x, 50.0f);
    // The flag holds for a whole batch: A has alpha 255 throughout, while the quad in B has 128.
    EXPECT_TRUE(merger.batches()[0].opaqueColors);
    EXPECT_FALSE(merger.batches()[1].opaqueColors);
    // The start is an index into the arranged quads: B begins after the two of A.
    EXPECT_EQ(merger.batches()[1].start, 2u);
}
