/*
 * Builds one page that holds a picture with a path over it and a separate row of three shapes,
 * then plans it through the page-level entry point. The first test checks that both units come
 * back as ready plans in id order. The second damages one piece of evidence per case and expects
 * no plan at all.
 */
#include "docx/drawing/source_drawing_group_planning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "docx/drawing/source_drawing_group_test_support.h"

namespace morvent::conversion::docx {
namespace {

using testing::ImageAndPathsPage;

// A leaf pair (an image at 7, paths at 8) and a group of three neighbouring shapes painted later.
struct MixedKindsPage : ImageAndPathsPage {
  MixedKindsPage() : ImageAndPathsPage(8) {
    std::vector<std::uint64_t> records;
    // The row covers 200 to 250 with gaps of 10, well clear of the picture's 0 to 100, so the two
    // units do not overlap.
    for (std::uint32_t i = 0; i < 3; ++i) records.push_back(add_path(30 + i, 200.0 + 20.0 * i));
    row_token = emit_group(records);
    state.manifest_records.push_back(testing::behind_text_slot(row_token, SourceOutputKind::kDrawingPathGroup,
                                                               SourceOutputContainer::kPageDrawing, 251658242));
  }
  std::uint64_t row_token = 0;
};

std::vector<std::string> ids_of(const SourceDrawingPagePlan& plan) {
  std::vector<std::string> ids;
  for (const auto& group : plan.groups) ids.push_back(group.id);
  return ids;
}

TEST(SourceDrawingGroupPlanningTest, ThePageRoadJoinsEveryPlannerAndSortsById) {
  MixedKindsPage page;
  const SourceDrawingPagePlan plan = plan_source_drawing_group_output_page(page.leaf_input());
  const std::vector<std::string> ids = ids_of(plan);
  ASSERT_EQ(ids.size(), 2u);
  // "compound" sorts before "leaf", so the row comes first although its group was emitted second.
  EXPECT_EQ(ids[0], "source-drawing-p1-compound-vector-" + std::to_string(page.row_token) + "-0");
  EXPECT_EQ(ids[1].rfind("source-drawing-p1-leaf_image_path_run-", 0), 0u) << ids[1];
  EXPECT_TRUE(std::all_of(plan.groups.begin(), plan.groups.end(), [](const auto& g) { return g.ready; }));
}

TEST(SourceDrawingGroupPlanningTest, MissingEvidenceLeavesOnlyTheAtomicAndMixedPlanners) {
  struct Case {
    const char* name;
    void (*spoil)(MixedKindsPage&, SourceDrawingCompileInput&);
  };
  const Case cases[] = {
      {"an output shape without geometry (incomplete shape index)",
       [](MixedKindsPage& p, SourceDrawingCompileInput&) { p.groups[1].shapes[1].paths.clear(); }},
      {"no paint snapshot", [](MixedKindsPage&, SourceDrawingCompileInput& in) { in.paint_snapshot = nullptr; }},
      {"an invalid ownership state", [](MixedKindsPage& p, SourceDrawingCompileInput&) { p.state.valid = false; }},
      {"no page object index", [](MixedKindsPage&, SourceDrawingCompileInput& in) { in.object_index = nullptr; }},
  };
  for (const Case& c : cases) {
    MixedKindsPage page;
    SourceDrawingCompileInput input = page.leaf_input();
    // The input holds pointers into the page, so damage done to the page now still shows through
    // it, while nulling a pointer changes the input alone.
    c.spoil(page, input);
    EXPECT_TRUE(plan_source_drawing_group_output_page(input).groups.empty()) << c.name;
  }
}

}  // namespace
}  // namespace morvent::conversion::docx
