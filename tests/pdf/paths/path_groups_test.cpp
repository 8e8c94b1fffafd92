/*
 * Checks how paths are gathered into groups by nearness and by layer. Boxes that touch within a
 * tolerance form sets, and the sets are then split where the layer numbers jump. The tests give
 * paths distinct layer indices and use these as identities, so an expected result is just lists of
 * numbers. A slow comparison of all pairs serves as the reference for the overlap sets, run on
 * random boxes that include reversed and NaN extents.
 */
#include "pdf/paths/path_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "pdf/paths/pdf_path.h"
#include "pdf/paths/pdf_path_utils.h"
#include "pdf/paths/path_builders.h"

namespace morvent::base::path_groups_cases {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using morvent::test::filled_rectangle;
using morvent::test::rectangle_commands;
using morvent::test::rule;
using morvent::test::stroked;
using nimbel::common::PathComponents;
using nimbel::common::PathGroup;
using Layers = std::vector<std::vector<std::uint32_t>>;

constexpr float kPageArea = 612.0f * 792.0f;

PathObject box(float l, float t, float r, float b, std::uint32_t layer) {
  PathObject path = filled_rectangle(l, t, r, b, ShapeType::kRectangle);
  path.layer_index = layer;
  return path;
}

// Keeps the order of groups and of paths inside them, so a comparison also fails when the right
// paths come out in the wrong order.
Layers layers_of(const std::vector<PathGroup>& groups) {
  Layers layers;
  for (const PathGroup& group : groups) {
    layers.emplace_back();
    for (const PathObject& path : group.paths) layers.back().push_back(path.layer_index);
  }
  return layers;
}

TEST(PathGroupsTest, GroupingCases) {
  struct Case {
    const char* name;
    std::vector<PathObject> paths;
    Layers expected;
  };
  PathObject reversed = box(45, 10, 35, 30, 2);  // right < left
  PathObject nan_box = box(0, 0, 100, 100, 2);
  nan_box.bbox.left = NAN;
  // Touching is not enough: 4, 5 and 9 overlap but split where 5 jumps to 9. The NaN row depends
  // on this as well, since boxes 1 and 3 overlap but their layers are not consecutive. The two
  // spacing rows place the joining distance between 1.5 and 2.5 points.
  const Case cases[] = {
      {"empty", {}, {}},
      {"overlapping 4, 5 and 9 split at the gap",
       {box(0, 0, 50, 50, 9), box(10, 10, 60, 60, 4), box(20, 20, 70, 70, 5)}, {{4, 5}, {9}}},
      {"overlapping 4, 5 and 6 stay one",
       {box(0, 0, 50, 50, 6), box(10, 10, 60, 60, 4), box(20, 20, 70, 70, 5)}, {{4, 5, 6}}},
      {"1.5 pt apart join", {box(0, 0, 10, 10, 1), box(11.5f, 0, 20, 10, 2)}, {{1, 2}}},
      {"2.5 pt apart stay apart", {box(0, 0, 10, 10, 1), box(12.5f, 0, 20, 10, 2)}, {{1}, {2}}},
      // The background covers more than half the page, so it joins nothing.
      {"page background alone",
       {box(0, 0, 612, 792, 1), box(10, 10, 20, 20, 2), box(15, 15, 30, 30, 3)}, {{1}, {2, 3}}},
      {"reversed extent joins through the loose list",
       {box(30, 10, 50, 30, 1), reversed, box(80, 10, 90, 30, 3)}, {{1, 2}, {3}}},
      // A box with a NaN side would overlap everything under the touching test.
      {"NaN box joins nothing", {box(0, 0, 10, 10, 1), nan_box, box(5, 5, 15, 15, 3)},
       {{1}, {2}, {3}}},
      {"groups ordered by layer", {box(0, 0, 10, 10, 8), box(100, 100, 110, 110, 3)}, {{3}, {8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layers_of(PDFPathUtils::get_float_path_groups(c.paths, kPageArea)), c.expected);
  }
}

TEST(PathGroupsTest, GroupRecord) {
  const PathGroup group =
      PDFPathUtils::setup_path_group({box(10, 20, 30, 40, 6), box(25, 5, 50, 35, 7)});
  EXPECT_EQ(group.layer_index, 6u);
  // The union of the two boxes is (10,5)-(50,40), and the group's box is that union widened by 1
  // on each side.
  EXPECT_EQ(group.bbox, (Rect{9, 4, 51, 41}));
  // With no paths the layer keeps the unset value and the box stays at its default, without the
  // widening.
  const PathGroup empty = PDFPathUtils::setup_path_group({});
  EXPECT_EQ(empty.layer_index, 0xFFFFFFFFu);
  EXPECT_EQ(empty.bbox, Rect{});
}

TEST(PathGroupsTest, PageGroupsLeaveOutPathsClippedAway) {
  PathComponents components;
  EXPECT_TRUE(PDFPathUtils::get_path_groups_for_page(components, kPageArea).empty());
  // The hidden shape and rule touch the visible paths and have the neighbouring layers 1 and 2. If
  // they were not left out, the result would be one group of 1, 2, 3 and 4.
  PathObject hidden_shape = box(0, 0, 10, 10, 1);
  hidden_shape.clip_state = nimbel::common::PathClipState::kClippedAway;
  PathObject hidden_rule = rule(0, 5, 40, 5);
  hidden_rule.layer_index = 2;
  hidden_rule.clip_state = nimbel::common::PathClipState::kClippedAway;
  PathObject visible_rule = rule(0, 8, 40, 8);
  visible_rule.layer_index = 3;
  components.non_line_paths = {hidden_shape, box(5, 5, 20, 20, 4)};
  components.line_segments = {hidden_rule, visible_rule};
  EXPECT_EQ(layers_of(PDFPathUtils::get_path_groups_for_page(components, kPageArea)),
            (Layers{{3, 4}}));
}

TEST(PathGroupsTest, OverlapSetsAndTableRegrouping) {
  // With a tolerance of 1, the gap of 0.5 between x = 10 and x = 10.5 is bridged, so indices 0 and
  // 2 join while the distant box stays alone.
  const OverlapSets sets = PDFPathUtils::union_find_path_object_for_overlap(
      {box(0, 0, 10, 10, 1), box(50, 50, 60, 60, 2), box(10.5f, 0, 20, 10, 3)}, 1.0f);
  // Only the members are compared. Which index represents a set is left open, so the lists are
  // sorted to get a fixed order.
  std::vector<std::vector<std::int32_t>> members;
  for (const auto& [representative, indices] : sets) members.push_back(indices);
  std::sort(members.begin(), members.end());
  EXPECT_EQ(members, (std::vector<std::vector<std::int32_t>>{{0, 2}, {1}}));

  PathGroup group;
  EXPECT_FALSE(PDFPath::need_reorganize_for_table(group));
  group.paths = {box(0, 0, 10, 10, 1)};
  EXPECT_TRUE(PDFPath::need_reorganize_for_table(group));
  group.paths = {box(0, 0, 9, 9, 1), box(0, 0, 9, 9, 2), box(0, 0, 9, 9, 3), rule(0, 0, 9, 0)};
  EXPECT_FALSE(PDFPath::need_reorganize_for_table(group));

  // A stroked outline regroups as its four edges, which all touch.
  PathObject outline = stroked(rectangle_commands(0, 0, 100, 50));
  // Set by hand because no classification runs in this test.
  outline.shape_type = ShapeType::kRectangle;
  outline.layer_index = 1;
  const PathGroup outlined = PDFPathUtils::setup_path_group({outline});
  const std::vector<PathGroup> regrouped = PDFPath::reorganize_line_segment_group_for_table(outlined);
  ASSERT_EQ(regrouped.size(), 1u);
  EXPECT_EQ(regrouped[0].paths.size(), 4u);
}

// The sets of every overlapping pair, joined one pair at a time: what the sweep must give.
std::vector<std::vector<std::int32_t>> overlap_sets_by_all_pairs(const std::vector<PathObject>& paths,
                                                                 float tolerance) {
  std::vector<std::int32_t> root(paths.size());
  for (std::size_t i = 0; i < root.size(); ++i) root[i] = static_cast<std::int32_t>(i);
  // Follows links up to an index that points to itself. It ends because only roots are ever
  // linked, and only to other roots or to themselves, so no cycle can form.
  const auto find = [&](std::int32_t i) {
    while (root[i] != i) i = root[i];
    return i;
  };
  const auto finite = [](const Rect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
  };
  for (std::size_t i = 0; i < paths.size(); ++i) {
    for (std::size_t j = i + 1; j < paths.size(); ++j) {
      const Rect& a = paths[i].bbox;
      Rect b = paths[j].bbox;
      // Only one box of the pair is widened. Widening both would bridge gaps of twice the
      // tolerance.
      b = {b.left - tolerance, b.top - tolerance, b.right + tolerance, b.bottom + tolerance};
      // The finite test looks at the boxes before widening, so a box with a NaN or infinite side
      // joins nothing and ends as a set of its own.
      if (finite(a) && finite(paths[j].bbox) && a.intersect(b, 0.0f)) {
        // Links the roots and not i and j themselves. Moving j alone would leave behind the
        // members it was already joined with.
        root[find(static_cast<std::int32_t>(j))] = find(static_cast<std::int32_t>(i));
      }
    }
  }
  std::map<std::int32_t, std::vector<std::int32_t>> by_root;
  // Ascending i leaves each member list in ascending order, so sorting the outer list is enough to
  // make the result independent of which index became root.
  for (std::size_t i = 0; i < paths.size(); ++i) {
    by_root[find(static_cast<std::int32_t>(i))].push_back(static_cast<std::int32_t>(i));
  }
  std::vector<std::vector<std::int32_t>> sets;
  for (auto& [r, members] : by_root) sets.push_back(members);
  std::sort(sets.begin(), sets.end());
  return sets;
}

TEST(PathGroupsTest, OverlapSetsMatchTheAllPairsTest) {
  // The fixed seed repeats the same number sequence on each run.
  std::mt19937 random(57);
  std::uniform_real_distribution<float> coordinate(0.0f, 300.0f);
  std::uniform_real_distribution<float> size(-3.0f, 20.0f);  // some reversed or empty extents
  std::vector<PathObject> paths;
  for (int i = 0; i < 400; ++i) {
    const float x = coordinate(random);
    const float y = coordinate(random);
    paths.push_back(box(x, y, x + size(random), y + size(random), static_cast<std::uint32_t>(i)));
  }
  // One broken box among 400 shows that it neither joins others nor disturbs the sets around it.
  paths[7].bbox.right = NAN;
  for (const float tolerance : {0.0f, 1.5f, 4.0f}) {
    std::vector<std::vector<std::int32_t>> sets;
    for (const auto& [representative, members] :
         PDFPathUtils::union_find_path_object_for_overlap(paths, tolerance)) {
      sets.push_back(members);
    }
    // Sorts the sets but not their members, so the function under test must give the indices of a
    // set in ascending order.
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(sets, overlap_sets_by_all_pairs(paths, tolerance)) << tolerance;
  }
}

}  // namespace
}  // namespace morvent::base::path_groups_cases
