/*
 * Checks how paths are gathered into closures by their paint ranges and what stops a closure from
 * becoming one drawing group. plan_paths builds the shape index and claim cache anew from the
 * page's present state, so a test can alter the page and plan it again. Ranges that share a
 * position merge, a text painted within the merged range blocks it, and gaps in the ownership of a
 * path show up as blockers on its closure.
 */
#include "docx/drawing/source_drawing_group_path_planner.h"

#include <gtest/gtest.h>

#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_test_support.h"

namespace morvent::conversion::docx::source_drawing_group_path_planner {
namespace {

using base::PdfSourceObjectType;
using testing::PaintedPage;

bool has(const std::vector<std::string>& blockers, const std::string& text) {
  return std::find(blockers.begin(), blockers.end(), text) != blockers.end();
}

SourceDrawingPathPlanResult plan_paths(PaintedPage& page, const std::vector<std::uint64_t>& paths) {
  bool complete = false;
  const DmlOutputShapeIndex shapes = build_dml_output_shape_index(page.input(), complete);
  SourceDrawingPathClaimCache claims(page.snapshot, page.state);
  return plan_source_drawing_group_path_units(page.input(), shapes, paths, claims);
}

TEST(SourceDrawingGroupPathPlannerTest, ATextPaintedInsideAClosureIsABarrier) {
  // Paths at 10 and 20 overlap in paint range through a third path at [10, 20] painted over both.
  PaintedPage page;
  const std::uint64_t a = page.add_path(10, 0);
  const std::uint64_t b = page.add_path(20, 100);
  const std::uint64_t c = page.add_path(10, 200);
  // Stretches the third path over 10 to 20, so it shares a position with each of the others and
  // links them.
  page.snapshot.records[c].paint_order_last = 20;
  page.emit_group({a, b, c});
  // Order 15 falls inside the closure's range of 10 to 20 and blocks it; 30 lies outside.
  page.add_object(PdfSourceObjectType::kText, 15);
  page.add_object(PdfSourceObjectType::kText, 30);
  const SourceDrawingPathPlanResult plans = plan_paths(page, {a, b, c});
  ASSERT_EQ(plans.size(), 1u) << "touching paint ranges merge into one closure";
  EXPECT_EQ(plans[0].unit_kind, SourceDrawingUnitKind::kPathDependencyComponent);
  EXPECT_TRUE(has(plans[0].blockers, "closure-text-barrier")) << ::testing::PrintToString(plans[0].blockers);
  EXPECT_FALSE(plans[0].ready);
}

TEST(SourceDrawingGroupPathPlannerTest, ClosuresSplitWhereThePaintRangesPart) {
  PaintedPage page;
  const std::uint64_t a = page.add_path(3, 0);
  page.snapshot.records[a].paint_order_last = 5;
  const std::uint64_t b = page.add_path(6, 100);
  page.snapshot.records[b].paint_order_last = 9;
  page.emit_group({a});
  page.emit_group({b});
  page.add_object(PdfSourceObjectType::kText, 12);
  const SourceDrawingPathPlanResult apart = plan_paths(page, {a, b});
  ASSERT_EQ(apart.size(), 2u) << "[3, 5] and [6, 9] stay apart";
  for (const SourceDrawingGroupPlan& plan : apart) {
    EXPECT_EQ(plan.unit_kind, SourceDrawingUnitKind::kSinglePathSource);
    // A lone path already is one shape in one output, so a group would save nothing. No other
    // blocker appears, as the text at 12 comes after both ranges.
    EXPECT_EQ(plan.blockers, std::vector<std::string>{"no-top-level-object-reduction"}) << "one shape, one slot";
  }
  EXPECT_EQ(apart[0].id, stable_unit_id(1, SourceDrawingUnitKind::kSinglePathSource, {1}));

  // One shared position is enough: moving the start from 6 to 5 makes the ranges touch, and two
  // outputs can then become one.
  page.snapshot.records[b].paint_order_first = 5;
  const SourceDrawingPathPlanResult merged = plan_paths(page, {a, b});
  ASSERT_EQ(merged.size(), 1u) << "[3, 5] and [5, 9] merge";
  EXPECT_EQ(merged[0].children.size(), 2u);
  EXPECT_TRUE(merged[0].ready) << "two outputs become one: " << ::testing::PrintToString(merged[0].blockers);
}

TEST(SourceDrawingGroupPathPlannerTest, AtomDoubtsReachTheClosure) {
  PaintedPage page;
  const std::uint64_t owned = page.add_path(10, 0);
  const std::uint64_t orphan = page.add_path(40, 100);
  page.emit_group({owned});
  // The first path keeps its output but loses proof of ownership; the second was never emitted and
  // has no token. At 10 and 40 they form separate closures, so each doubt stays with its own plan.
  page.state.records[0].exact = false;
  const SourceDrawingPathPlanResult plans = plan_paths(page, {owned, orphan});
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_TRUE(has(plans[0].blockers, "closure-atom-output-ownership-incomplete"));
  EXPECT_TRUE(has(plans[1].blockers, "closure-atom-output-token-missing"));
  EXPECT_TRUE(has(plans[1].blockers, "closure-atom-incomplete"));
}

}  // namespace
}  // namespace morvent::conversion::docx::source_drawing_group_path_planner
