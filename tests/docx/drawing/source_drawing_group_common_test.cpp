/*
 * Checks the shared helpers for drawing groups: stable unit ids, walks up the form tree, box tests
 * and comparisons of source fragments. Ids join a readable prefix with a hash, so the same input
 * list gives the same text. Walks follow parent ids through a record map and must end even when
 * the parents form a loop. The box tests for source objects lean towards overlap when a box is
 * unknown, because a caller can then not rule out a collision.
 */
#include "docx/drawing/source_drawing_group_common.h"

#include <gtest/gtest.h>

#include <limits>

#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {
namespace {

using base::PdfSourceObjectBBox;
using base::PdfSourceObjectRecord;
using base::PdfSourceObjectType;

// The box and flags keep their defaults, which the text case further down relies on.
PdfSourceObjectRecord object(std::uint32_t id, std::uint32_t parent, PdfSourceObjectType type) {
  PdfSourceObjectRecord record;
  record.source_id = id;
  record.parent_id = parent;
  record.type = type;
  return record;
}

TEST(SourceDrawingGroupCommonTest, UnitIdsHashTheIdsInListOrder) {
  struct Case {
    const char* name;
    std::int32_t page;
    std::uint8_t kind;
    std::vector<std::uint32_t> ids;
    const char* id;
  };
  // FNV-1a over 5 then 9 is 0x08219307b4dd0f6b: 15 digits without the leading zero.
  const Case cases[] = {
      {"page 2, ids 5 and 9", 2, 0, {5, 9}, "source-drawing-p2-single_path_source-8219307b4dd0f6b"},
      {"no ids", 1, 2, {}, "source-drawing-p1-form_subtree-cbf29ce484222325"},
      {"negative page", -3, 1, {}, "source-drawing-p-3-path_dependency_component-cbf29ce484222325"},
      {"kind beyond the list", 1, 5, {}, "source-drawing-p1-unknown-cbf29ce484222325"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stable_unit_id(c.page, static_cast<SourceDrawingUnitKind>(c.kind), c.ids), c.id) << c.name;
  }
  // Callers have to pass ids in a settled order, or one unit would get two different ids.
  EXPECT_NE(stable_unit_id(2, SourceDrawingUnitKind::kSinglePathSource, {9, 5}),
            stable_unit_id(2, SourceDrawingUnitKind::kSinglePathSource, {5, 9}));
}

TEST(SourceDrawingGroupCommonTest, LeafAndAtomicIdsCarryTheirTokens) {
  const std::string leaf = stable_leaf_unit_id(4, {}, 7, {});
  EXPECT_EQ(leaf.rfind("source-drawing-p4-leaf_image_path_run-7-", 0), 0u) << leaf;
  // The prefix checked above already contains all 5 dashes, so the part after it is a single piece
  // without a dash.
  EXPECT_EQ(std::count(leaf.begin(), leaf.end(), '-'), 5);
  EXPECT_NE(stable_atomic_picture_unit_id(1, {1, 2}, {3}), stable_atomic_picture_unit_id(1, {2, 1}, {3}));
}

TEST(SourceDrawingGroupCommonTest, FormAncestryEndsOnBrokenAndCyclicChains) {
  base::PdfSourcePageObjects index;
  // Objects 5 and 6 are each other's parent. From 6 the walk meets form 5, returns to 6 and has to
  // stop there, keeping 5 as the answer. Object 3 climbs through form 2 to form 1.
  index.records = {object(1, 0, PdfSourceObjectType::kForm), object(2, 1, PdfSourceObjectType::kForm),
                   object(3, 2, PdfSourceObjectType::kPath), object(4, 0, PdfSourceObjectType::kPath),
                   object(5, 6, PdfSourceObjectType::kForm), object(6, 5, PdfSourceObjectType::kPath)};
  const SourceRecordMap map = detail::record_map(index);
  EXPECT_EQ(detail::top_level_form_ancestor(3, map), 1u) << "the outer form of two wins";
  EXPECT_EQ(detail::top_level_form_ancestor(4, map), 0u);
  EXPECT_EQ(detail::top_level_form_ancestor(6, map), 5u) << "a looping chain stops";
  EXPECT_EQ(detail::top_level_form_ancestor(99, map), 0u);
  EXPECT_TRUE(source_is_descendant_of(3, 1, map));
  EXPECT_FALSE(source_is_descendant_of(4, 1, map));
  EXPECT_FALSE(source_is_descendant_of(6, 1, map)) << "a looping chain stops";
  // Id 42 is not in the map, so equality alone decides this.
  EXPECT_TRUE(source_is_descendant_of(42, 42, map)) << "an object is its own descendant";
}

TEST(SourceDrawingGroupCommonTest, BoxesAndRectangles) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  PdfSourceObjectBBox box;
  bool seen = false;
  // A box of zero width is refused and leaves the flag unset, so the next valid box still counts
  // as the first.
  EXPECT_FALSE(detail::extend_bbox(box, {0, 0, 0, 5}, seen));
  EXPECT_FALSE(seen);
  EXPECT_TRUE(detail::extend_bbox(box, {2, 2, 4, 4}, seen));
  EXPECT_EQ(box.left, 2.0f) << "the first box is copied, not united with the zero box";
  // Uniting {2, 2, 4, 4} with {1, 3, 3, 6} gives {1, 2, 4, 6}.
  EXPECT_TRUE(detail::extend_bbox(box, {1, 3, 3, 6}, seen));
  EXPECT_EQ(box.left, 1.0f);
  EXPECT_EQ(box.bottom, 6.0f);
  EXPECT_FALSE(detail::source_bbox_valid({nan, 0, 1, 1}));
  EXPECT_TRUE(source_bboxes_may_overlap({0, 0, 0, 0}, {5, 5, 6, 6})) << "an unknown box may overlap anything";
  EXPECT_TRUE(source_bboxes_may_overlap({0, 0, 1, 1}, {1, 1, 2, 2})) << "touching overlaps";
  EXPECT_FALSE(detail::rect_valid({0, 0, 0, 1}));
  EXPECT_TRUE(detail::rects_overlap({0, 0, 1, 1}, {1, 0, 2, 1}));

  base::PdfSourcePageObjects index;
  EXPECT_TRUE(source_bbox_overlaps_visible_text({0, 0, 0, 0}, index)) << "an invalid box, even without text";
  EXPECT_FALSE(source_bbox_overlaps_visible_text({0, 0, 1, 1}, index));
  PdfSourceObjectRecord text = object(1, 0, PdfSourceObjectType::kText);
  text.flags = base::flag_bit(base::PdfSourceObjectFlag::kVisibleText);
  // The text has the visible flag but no box, so its position is unknown and it has to count as
  // overlapping.
  index.records.push_back(text);
  EXPECT_TRUE(source_bbox_overlaps_visible_text({0, 0, 1, 1}, index)) << "a visible text without a box";
}

TEST(SourceDrawingGroupCommonTest, FragmentSets) {
  const PathSourceFragmentReference a{1, 0, 1};
  const PathSourceFragmentReference b{2, 0, 2};
  // Two empty sets are equal yet share no fragment, so equality does not imply intersection.
  EXPECT_FALSE(detail::fragment_sets_intersect({}, {}));
  EXPECT_TRUE(detail::fragment_sets_equal({}, {}));
  EXPECT_TRUE(detail::fragment_sets_intersect({b}, {a, b}));
  // Order and repeats are ignored: {b, a, b} is the same set as {a, b}.
  EXPECT_TRUE(detail::fragment_sets_equal({b, a, b}, {a, b}));
  SourcePageOutputOwnershipState state;
  state.records.resize(2);
  // With two holders the lookup returns null and does not pick the first one.
  state.records[0].token = state.records[1].token = 7;
  EXPECT_EQ(detail::unique_ownership_record(state, 7), nullptr) << "a token held by two records";
}

}  // namespace
}  // namespace morvent::conversion::docx
