/*
 * Checks that scaling a page object multiplies its box and then every measure its payload holds in
 * page units, in place. Ratios, angles, cell positions and invalid boxes must come through
 * unchanged. Integer measures need their own rules: table sizes truncate and saturate, while list
 * gaps round. A FatObject passes the factor on to its members, and a factor that is not finite
 * changes nothing at all.
 */
#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "model/page_object.h"
#include "text_fixtures.h"

namespace nimbel::common {
namespace {

// An object of this type carries no payload here, so scale must cope with a null one. left_indent
// belongs to the object and is not scaled with the box.
TEST(ObjectScalingTest, NullPayloadScalesOnlyTheBox) {
  PageObject fat(ObjectType::kFat, {2, 4, 6, 8}, 1.0f, 0);
  fat.left_indent = 10;
  fat.scale(0.5f);
  EXPECT_EQ(fat.rect, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(fat.left_indent, 10.0f);
}

TEST(ObjectScalingTest, TextBlockMeasures) {
  PageObject object(ObjectType::kParagraph, {0, 0, 100, 40}, 1.0f, 0);
  // A reference into the object, so the checks after scale read the scaled payload directly.
  TextObject& text = *object.get_text();
  text.rect = {0, 0, 100, 40};
  text.first_line_indent = 8;
  text.space_after = 6;
  text.line_spacing = 14;
  text.aux_rect = {10, 10, 5, 20};  // right < left: invalid, kept
  text.tab_stops = {10, 20};
  TextSpan span = test::span_of("ab", {0, 0, 20, 10});
  span.style.font_size = 10;
  span.style.line_height = 12;
  span.extracted_font_size = 10;
  // Only the first glyph gets a value; the second keeps NaN, which must survive the multiplication
  // as "not set".
  span.chars[0].char_value = 9;
  span.overlays.emplace_back();
  span.overlays[0].rect = {2, 2, 4, 4};
  span.overlays[0].style.font_size = 8;
  span.rotation = 0.25f;
  text.lines.push_back(test::line_of({span}));
  text.lines[0].marks = {30};

  object.scale(0.5f);
  EXPECT_EQ(object.rect, (Rect{0, 0, 50, 20}));
  EXPECT_EQ(text.rect, (Rect{0, 0, 50, 20}));
  EXPECT_EQ(text.first_line_indent, 4.0f);
  EXPECT_EQ(text.space_after, 3.0f);
  EXPECT_EQ(text.line_spacing, 7.0f);
  EXPECT_EQ(text.aux_rect, (Rect{10, 10, 5, 20}));
  EXPECT_EQ(text.tab_stops, (std::set<float>{5, 10}));
  const TextSpan& scaled = text.lines[0].spans[0];
  EXPECT_EQ(text.lines[0].rect, (Rect{0, 0, 10, 5}));
  EXPECT_EQ(text.lines[0].marks[0], 15.0f);
  EXPECT_EQ(scaled.rect, (Rect{0, 0, 10, 5}));
  EXPECT_EQ(scaled.style.font_size, 5.0f);
  EXPECT_EQ(scaled.style.line_height, 6.0f);
  EXPECT_EQ(scaled.extracted_font_size, 5.0f);
  // Rotation is an angle and does not depend on size.
  EXPECT_EQ(scaled.rotation, 0.25f);
  // The fixture gives each of the two glyphs half of the 20 wide box, so the second starts at 10
  // and ends at 20 before scaling.
  EXPECT_EQ(scaled.chars[1].box, (Rect{5, 0, 10, 5}));
  EXPECT_EQ(scaled.chars[1].origin.y, 5.0f);
  EXPECT_EQ(scaled.chars[0].char_value, 4.5f);
  EXPECT_TRUE(std::isnan(scaled.chars[1].char_value));
  EXPECT_EQ(scaled.overlays[0].rect, (Rect{1, 1, 2, 2}));
  EXPECT_EQ(scaled.overlays[0].style.font_size, 4.0f);
}

TEST(ObjectScalingTest, LineSpacingCountedInLinesStays) {
  PageObject object(ObjectType::kTitle, {}, 1.0f, 0);
  // With this type the spacing is a multiple of the line height, which scales through the fonts;
  // scaling 1.5 as well would count the factor twice.
  object.get_text()->line_spacing_type = TextLineSpacingType::kMultiple;
  object.get_text()->line_spacing = 1.5f;
  object.scale(2.0f);
  EXPECT_EQ(object.get_text()->line_spacing, 1.5f);
}

TEST(ObjectScalingTest, TabStopsCollapseAtZero) {
  PageObject object(ObjectType::kParagraph, {}, 1.0f, 0);
  object.get_text()->tab_stops = {10, 20};
  object.scale(0.0f);
  // Both stops become 0 and a set holds equal keys once, so the number of stops can shrink.
  EXPECT_EQ(object.get_text()->tab_stops, (std::set<float>{0}));
}

TEST(ObjectScalingTest, TableTruncatesRowHeights) {
  PageObject object(ObjectType::kStandardTable, {0, 0, 100, 30}, 1.0f, 0);
  TableObject& table = *object.get_table();
  table.height_of_rows = {15, 16};
  table.width_of_cols = {33};
  table.cell_rects = {{0, 0, 10, 10}};
  table.merged_rects = {{0, 0, 10, 10}};
  table.table_cells = {{CellPosition{1, 1, 1, 1}, Rect{0, 0, 10, 10}}};
  table.cell_texts = {{TextObject{}}};
  table.cell_texts[0][0].rect = {0, 0, 10, 10};
  table.caption.rect = {0, 0, 10, 10};
  object.scale(0.5f);
  // 15 x 0.5 = 7.5 is cut to 7, and below 33 x 0.5 = 16.5 is cut to 16, so scaled rows may add up
  // to less than the scaled table box.
  EXPECT_EQ(table.height_of_rows, (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(table.width_of_cols, (std::vector<int32_t>{16}));
  EXPECT_EQ(table.cell_rects[0], (Rect{0, 0, 5, 5}));
  // merged_rects keeps its input values, unlike cell_rects.
  EXPECT_EQ(table.merged_rects[0], (Rect{0, 0, 10, 10}));
  EXPECT_EQ(table.table_cells[0].second, (Rect{0, 0, 5, 5}));
  EXPECT_EQ(table.table_cells[0].first.end_row, 1);
  EXPECT_EQ(table.cell_texts[0][0].rect, (Rect{0, 0, 5, 5}));
  EXPECT_EQ(table.caption.rect, (Rect{0, 0, 5, 5}));
  EXPECT_EQ(table.rect, (Rect{0, 0, 50, 15}));
}

TEST(ObjectScalingTest, HugeFactorSaturatesIntegerMeasures) {
  PageObject object(ObjectType::kStandardTable, {}, 1.0f, 0);
  object.get_table()->height_of_rows = {1000, -1000};
  // 1000 x 1e30 is finite as a float but far beyond int32_t, and converting it directly would be
  // undefined behaviour, so the value is clamped to the limit of its sign.
  object.scale(1e30f);
  EXPECT_EQ(object.get_table()->height_of_rows,
            (std::vector<int32_t>{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}));
}

TEST(ObjectScalingTest, ListRoundsWholePointValues) {
  PageObject object(ObjectType::kOrderedList, {0, 0, 10, 10}, 1.0f, 0);
  ListObject& list = *object.get_list();
  ListLevelStyle level;
  level.number_gap_points = 15;
  level.indent_left = 20;
  list.numbering.levels = {level};
  list.level_styles = {level};
  list.marker_positions = {12};
  list.item_groups = {{TextObject{}}};
  list.item_groups[0][0].rect = {0, 0, 10, 10};
  list.list_extent = {};  // invalid: kept
  object.scale(0.5f);
  // 15 x 0.5 = 7.5 rounds up to 8, where a table height would be cut to 7.
  EXPECT_EQ(list.numbering.levels[0].number_gap_points, 8);
  EXPECT_EQ(list.numbering.levels[0].indent_left, 10.0f);
  // The same level was put in both places, but only the copy under numbering is scaled.
  EXPECT_EQ(list.level_styles[0].indent_left, 20.0f);
  EXPECT_EQ(list.marker_positions[0], 6.0f);
  EXPECT_EQ(list.item_groups[0][0].rect, (Rect{0, 0, 5, 5}));
  EXPECT_EQ(list.list_extent, Rect{});
}

TEST(ObjectScalingTest, FatObjectScalesEachMemberOnce) {
  FatObject fat;
  fat.rect = {0, 0, 40, 40};
  fat.second_rect = {0, 0, 0, 0};
  fat.members.emplace_back(ObjectType::kStandardTable, Rect{0, 0, 20, 20}, 1.0f, 0);
  fat.members[0].get_table()->height_of_rows = {20};
  fat.members.emplace_back(ObjectType::kUnorderedList, Rect{0, 0, 20, 20}, 1.0f, 1);
  fat.members[1].get_list()->marker_positions = {8};
  fat.scale(0.5f);
  EXPECT_EQ(fat.rect, (Rect{0, 0, 20, 20}));
  EXPECT_EQ(fat.second_rect, Rect{});
  EXPECT_EQ(fat.members[0].rect, (Rect{0, 0, 10, 10}));
  // 20 becomes 10; a member scaled twice, once with its box and once with its payload, would show
  // 5.
  EXPECT_EQ(fat.members[0].get_table()->height_of_rows[0], 10);
  EXPECT_EQ(fat.members[1].get_list()->marker_positions[0], 4.0f);

  fat.second_rect = {1, 1, 3, 3};
  fat.scale(2.0f);
  EXPECT_EQ(fat.second_rect, (Rect{2, 2, 6, 6}));
}

TEST(ObjectScalingTest, NonFiniteFactorLeavesTheObjectUnchanged) {
  PageObject object(ObjectType::kParagraph, {0, 0, 10, 10}, 1.0f, 0);
  object.get_text()->tab_stops = {10};
  // Neither factor may reach the data: infinity times the zero edges would give NaN, and a NaN tab
  // stop would break the ordering of the set. Zero and 1e30 are finite and do apply.
  object.scale(std::numeric_limits<float>::quiet_NaN());
  object.scale(std::numeric_limits<float>::infinity());
  EXPECT_EQ(object.rect, (Rect{0, 0, 10, 10}));
  EXPECT_EQ(object.get_text()->tab_stops, (std::set<float>{10}));
}

}  // namespace
}  // namespace nimbel::common
