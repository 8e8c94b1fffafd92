/*
 * Builds plans by hand over a page of two groups with two shapes each and expects the hybrid
 * materializer to refuse each one with an exact reason. Every case turns the page's shape children
 * into its own child list, and plan_over wraps that list with the source ids of the whole page.
 * The render session points at a file that is not there, so the refusals rest on the plan and not
 * on rendered pixels.
 */
#include "docx/drawing/source_drawing_group_hybrid_materializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/drawing/source_drawing_group_test_support.h"
#include "pdf/reader_test_support.h"
#include "pdf/source/pdf_source_render_session.h"

namespace morvent::conversion::docx {
namespace {

using testing::GroupsPage;
using HybridTest = base::testing::ReaderTest;

// A ready plan over every path of the page, its children as given.
SourceDrawingGroupPlan plan_over(const GroupsPage& page, std::vector<SourceDrawingChildPlan> children) {
  SourceDrawingGroupPlan plan;
  plan.id = "hybrid";
  plan.ready = true;
  // The ids come from the page's records, not from the children, so the plan still claims the
  // paths of a shape that a case leaves out.
  for (const auto& record : page.snapshot.records) {
    plan.source_ids.insert(plan.source_ids.end(), record.source_object_ids.begin(), record.source_object_ids.end());
  }
  plan.children = std::move(children);
  return plan;
}

// Merges copies, so the caller's list stays as it was and one child can go into two rasters. The
// kind and flags are set last, to hold whatever the merge wrote.
SourceDrawingChildPlan raster_of(std::vector<SourceDrawingChildPlan>& children, std::size_t first, std::size_t last) {
  SourceDrawingChildPlan child = children[first];
  for (std::size_t i = first + 1; i <= last; ++i) merge_compound_vector_child(child, SourceDrawingChildPlan(children[i]));
  child.kind = SourceDrawingChildKind::kRaster;
  child.compound_merged = false;
  child.multi_shape = true;
  return child;
}

TEST_F(HybridTest, ChecksBeforeAnyRenderRefuseInexactPlans) {
  base::PdfSourceRenderSession session("/nonexistent/source.pdf", "");
  EXPECT_FALSE(source_render_session_is_open(&session));
  EXPECT_FALSE(source_render_session_is_open(nullptr));
  struct Case {
    const char* name;
    std::vector<SourceDrawingChildPlan> (*children)(std::vector<SourceDrawingChildPlan>&);
    const char* reason;
  };
  // Children 0 and 1 belong to the first group, 2 and 3 to the second. The first list lacks child
  // 3, and the second draws child 1 in both rasters.
  const Case cases[] = {
      {"shape 1 of the second group drawn by no child",
       [](std::vector<SourceDrawingChildPlan>& c) { return std::vector{raster_of(c, 0, 1), c[2]}; },
       "hybrid-shape-partition-not-exact"},
      {"two rasters sharing a source",
       [](std::vector<SourceDrawingChildPlan>& c) { return std::vector{raster_of(c, 0, 1), raster_of(c, 1, 2), c[3]}; },
       "hybrid-raster-source-shared"},
      {"only vector children",
       [](std::vector<SourceDrawingChildPlan>& c) { return std::vector{c[0], c[1], c[2], c[3]}; },
       "hybrid-postcondition-failed"},
  };
  for (const Case& c : cases) {
    GroupsPage page({2, 2});
    auto children = page.shape_children();
    const SourceDrawingGroupPlan plan = plan_over(page, c.children(children));
    SourceDrawingOutputPatch::HybridDrawingGroupReplacement replacement;
    std::string reason;
    EXPECT_FALSE(materialize_pure_path_hybrid_group(page.input(), plan, session, replacement, reason)) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
  }
}

}  // namespace
}  // namespace morvent::conversion::docx
