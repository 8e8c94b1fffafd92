/*
 * Checks how paths are gathered into units, how units of one text plane merge into a single
 * overlay, and how a picture takes over a path group. Units built by hand go through the merge,
 * which sets a z order between the surrounding images and marks its inputs consumed. Other units
 * are cut from path groups using page layout and text paint order. The last test compares the
 * ownership state before and after a refused adoption, since a refusal must change nothing there.
 */
#include "docx/drawing/path_overload_units.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "../docx_path_test_support.h"
#include "../maker/docx_maker_test_support.h"
#include "docx/evidence/word_overlay_z_order.h"

namespace morvent::conversion::docx::testing {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;

constexpr std::uint32_t kUnknown = PathStackingDecision::kUnknownPaint;

// A preservable behind-text unit of paths painted at the given orders.
PathOverloadUnit behind_unit(std::vector<std::uint32_t> orders, std::uint32_t latest_before, std::uint32_t earliest_after) {
  PathOverloadUnit unit;
  for (std::uint32_t order : orders) {
    // Spacing of 10 and width of 8 keep the paths apart and make the union easy to predict: order
    // 30 spans x 300 to 308 and order 40 spans 400 to 408, hence the merged box 300 to 408 below.
    const float x = 10.0f * static_cast<float>(order);
    unit.group.paths.push_back(rect_path({x, 100, x + 8, 108}, order));
  }
  unit.group.layer_index = orders.front();
  unit.vector_preservable = true;
  unit.decision.behind_text = true;
  unit.decision.latest_image_before = latest_before;
  unit.decision.earliest_image_after = earliest_after;
  return unit;
}

TEST(PathOverloadUnitsTest, AMergedPlaneLiesBetweenTheImagesPaintedAroundIt) {
  struct Case {
    const char* name;
    std::uint32_t latest_before, earliest_after;
    std::optional<std::uint32_t> z_index;
  };
  // The merged paths end at paint order 40, which is the index used when it fits. An image at 45
  // below them pushes it to 46, still under 50. Between 25 and 26 no whole number is left, so the
  // merge must refuse.
  const Case cases[] = {
      {"images at 25 and 50", 25, 50, 40},
      {"an image at 45 before", 45, 50, 46},
      {"no room between 25 and 26", 25, 26, std::nullopt},
      {"no images", kUnknown, kUnknown, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PathOverloadUnit> units = {behind_unit({30, 32, 35}, c.latest_before, kUnknown),
                                           behind_unit({38, 40}, kUnknown, c.earliest_after)};
    const auto merged = merge_path_overload_plane(units, true);
    ASSERT_EQ(merged.has_value(), c.z_index.has_value());
    EXPECT_EQ(units[0].consumed, c.z_index.has_value());
    // The assertion above ties a result to an expected index, so past this point both optionals
    // hold a value.
    if (!merged) continue;
    EXPECT_EQ(merged->decision.z_order, *checked_word_overlay_z_order(*c.z_index, 0));
    ASSERT_EQ(merged->group.paths.size(), 5u);
    // The second unit starts at 38 and the first at 30; the merged group takes the higher layer
    // index.
    EXPECT_EQ(merged->group.layer_index, 38u);
    EXPECT_EQ(merged->group.bbox, (Rect{300, 100, 408, 108}));
  }
  // The other plane, and a plane of a single path, merge nothing.
  std::vector<PathOverloadUnit> single = {behind_unit({30}, kUnknown, kUnknown)};
  EXPECT_FALSE(merge_path_overload_plane(single, true));
  EXPECT_FALSE(merge_path_overload_plane(single, false));
  EXPECT_FALSE(single[0].consumed);
}

TEST(PathOverloadUnitsTest, UnitsOfHeadersFootersAndPaintRuns) {
  Page page = page_of(1);
  // A group whose centre lies on the right edge of a footer.
  std::vector<Object> layout;
  layout.emplace_back(ObjectType::kFooter, Rect{50, 700, 150, 760}, 1.0f, 0);
  PathGroup footer_group;
  // The centre is x = (140 + 160) / 2 = 150, exactly the footer's right edge, so the edge must
  // count as inside.
  footer_group.paths.push_back(rect_path({140, 720, 160, 740}, 3));
  std::vector<PathOverloadUnit> units;
  append_path_overload_units(units, footer_group, 0, page, layout, nullptr, {});
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0].overload_class, PathOverloadUnit::kHeaderFooter);
  EXPECT_TRUE(units[0].decision.behind_text);
  EXPECT_FALSE(units[0].vector_preservable);
  EXPECT_EQ(units[0].decision.z_order, *checked_word_overlay_z_order(3, 0));

  // Three paths painted before the text over them and five after: two runs, the second built
  // three z steps further.
  auto index = text_index({{20, {120, 120, 180, 140}}});
  PathGroup split;
  for (std::uint32_t order : {1u, 2u, 3u, 30u, 31u, 32u, 33u, 34u}) {
    PathObject path = rect_path({100, 100, 200, 200}, order);
    path.source_object_id = append_path_record(*index, order);
    path.source_fragment_count = 1;
    split.paths.push_back(path);
  }
  // Units are appended to the list, so the footer unit has to go before the count is checked.
  units.clear();
  append_path_overload_units(units, split, 7, page, {}, index.get(), {});
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].z_base, 7);
  EXPECT_EQ(units[0].group.paths.size(), 3u);
  EXPECT_TRUE(units[0].decision.behind_text);
  EXPECT_EQ(units[1].z_base, 10);
  EXPECT_EQ(units[1].group.paths.size(), 5u);
  EXPECT_FALSE(units[1].decision.behind_text);
  EXPECT_EQ(units[1].overload_class, PathOverloadUnit::kPreservable);
}

TEST(PathOverloadUnitsTest, AFailedAdoptionLeavesNoTrace) {
  SourcePageOutputOwnershipState state = valid_ownership_state(1);
  // A serial other than the default shows whether a failed attempt used one up.
  state.next_output_serial = 9;
  PathGroup unresolved;
  unresolved.paths.push_back(rect_path({10, 10, 20, 20}, 1));  // no source fragment
  nimbel::common::ImageObject image;
  EXPECT_FALSE(adopt_visual_image_for_path_group(&image, unresolved, &state));
  EXPECT_TRUE(state.records.empty());
  EXPECT_EQ(state.next_output_serial, 9u);
  EXPECT_EQ(image.source_output_token, 0u);
  EXPECT_FALSE(adopt_visual_image_for_path_group(nullptr, unresolved, &state));
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
