/*
 * Feeds hand-built paths and dependency edges to the raster candidate search and checks when it
 * folds them into one picture. CyclePage supplies a ring of four paths that must become a single
 * child. Each negative case changes one condition of that same ring and expects no child.
 */
#include "docx/drawing/source_drawing_group_raster_candidates.h"

#include <gtest/gtest.h>

#include "docx/drawing/source_drawing_group_test_support.h"

namespace morvent::conversion::docx::source_drawing_group_raster_candidates {
namespace {

using testing::PaintedPage;

GraphEdge dependency(std::uint64_t a, std::uint64_t b) {
  GraphEdge edge;
  edge.first = a;
  edge.second = b;
  edge.reason = "fill-occlusion";
  edge.relation = SourcePathSupportRelation::kIntersecting;
  edge.dependency = true;
  return edge;
}

// Four filled paths painted at 10..13 in a cycle of dependencies, each one shape of one group.
struct CyclePage : PaintedPage {
  CyclePage() {
    for (std::uint32_t i = 0; i < 4; ++i) paths.push_back(add_path(10 + i, 5.0 * i));
    emit_group(paths);
    // The last edge closes the ring, so no path can be ordered ahead of the rest. The edges are
    // stated by hand, not derived from bounds: paths 0 and 3 cover 0 to 10 and 15 to 25 and do not
    // touch.
    edges = {dependency(0, 1), dependency(1, 2), dependency(2, 3), dependency(3, 0)};
  }
  RasterCandidateComponents candidates(std::uint64_t budget = kRasterSettleBudget) {
    // Built anew on each call, so it starts from the snapshot and state as the test has left them.
    SourceDrawingPathClaimCache claims(snapshot, state);
    return raster_candidate_components(paths, edges, snapshot, state, index, claims, budget);
  }
  std::vector<std::uint64_t> paths;
  std::vector<GraphEdge> edges;
};

TEST(SourceDrawingGroupRasterCandidatesTest, ACycleOfFourPathsIsOneRasterChild) {
  CyclePage page;
  const RasterCandidateComponents found = page.candidates();
  ASSERT_EQ(found.children.size(), 1u);
  const SourceDrawingChildPlan& child = found.children[0];
  EXPECT_EQ(child.id, "raster-component-0");
  EXPECT_EQ(child.kind, SourceDrawingChildKind::kRaster);
  // These are record indices counted from 0, not the source ids, which run from 1 to 4 here.
  EXPECT_EQ(child.paint_record_indices, (std::vector<std::uint64_t>{0, 1, 2, 3}));
  EXPECT_EQ(child.output_slot_count, 1u);
  EXPECT_EQ(child.output_geometry_count, 0u);
}

TEST(SourceDrawingGroupRasterCandidatesTest, NoRasterChildWhereItCannotBeProven) {
  {
    CyclePage page;
    page.add_object(base::PdfSourceObjectType::kText, 50);
    page.index.records.back().flags = base::flag_bit(base::PdfSourceObjectFlag::kVisibleText);
    // The box lies inside the first path's area of 0 to 10 on both axes.
    page.index.records.back().bbox = {2, 2, 4, 4};
    EXPECT_TRUE(page.candidates().children.empty()) << "a visible text may overlap the picture";
  }
  {
    CyclePage page;
    page.state.records[0].shape_partitions[3].resolved = false;
    EXPECT_TRUE(page.candidates().children.empty()) << "an output shape not wholly owned";
  }
  {
    CyclePage page;
    EXPECT_TRUE(page.candidates(0).children.empty()) << "the settling budget is spent";
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::source_drawing_group_raster_candidates
