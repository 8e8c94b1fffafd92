/*
 * Tests how measured positions become indents and tab stops for list items and list levels. Page
 * coordinates are turned into distances from the container's left edge, and the result depends on
 * the output format: Word items rely mainly on their level's indents, while a searchable PDF keeps
 * them on the item. The first tests feed hand-made evidence to the layout functions; the later
 * ones take a list through parsing, layout and the final Word step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analysis/lists/list_parser.h"
#include "analysis/page_layout/page_layout.h"
#include "list_lines.h"

namespace morvent::core::list_layout {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::ConvertType;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using testing::stacked_lines;
using testing::text_line;

const Rect kContainer{10, 0, 500, 800};

TEST(ListItemLayoutTest, SearchablePdfItemsGetATabStopBehindTheMarker) {
  ListItemLayoutEvidence e;
  e.marker_left_x = 30;
  e.marker_right_x = 40;
  e.body_x = 52;
  e.first_line_left = 52;
  e.has_marker = e.has_level = true;
  for (const ConvertType format : {ConvertType::kSearchablePdf, ConvertType::kDocx}) {
    TextObject body;
    body.lines.push_back(text_line("Item", 52, 100));
    // A leftover indent is set on purpose: the Word branch must reset it to 0, not merely leave it
    // alone, or it would compete with the indents of the list level.
    body.left_indent = 7;
    PageLayout::apply_list_item_layout_evidence(kContainer, format, e, nullptr, &body);
    if (format == ConvertType::kSearchablePdf) {
      EXPECT_EQ(body.tab_stops, (std::set<float>{43.0f}));
      // The container starts at 10 and the marker at 30, so the indent is 20. The hanging part is
      // the distance from marker to body, 52 - 30 = 22.
      EXPECT_FLOAT_EQ(body.left_indent, 20.0f);
      EXPECT_FLOAT_EQ(body.hanging_indent, 22.0f);
    } else {
      EXPECT_TRUE(body.tab_stops.empty());
      EXPECT_EQ(body.left_indent, 0.0f);
      EXPECT_EQ(body.first_line_indent, 0.0f);
      EXPECT_EQ(body.hanging_indent, 0.0f);
    }
  }
}

TEST(ListLevelLayoutTest, EvidenceBecomesIndentsAndATabStop) {
  ListLevelLayoutEvidence e;
  e.marker_alignment = AlignmentType::kCenter;
  e.marker_left_x = 20;
  e.marker_center_x = 25;
  e.marker_right_x = 30;
  e.body_x = 40;
  e.first_line_x = 40;
  ListLevelStyle level;
  PageLayout::apply_list_level_layout_evidence(kContainer, ConvertType::kDocx, e, &level);
  // The body at 40 lies 30 pt into the container. The marker is centred, so the hanging distance
  // starts at its centre: 40 - 25 = 15, not 20 from its left edge.
  EXPECT_FLOAT_EQ(level.indent_left, 30.0f);
  EXPECT_FLOAT_EQ(level.hanging, 15.0f) << "from the marker centre";
  EXPECT_FLOAT_EQ(level.tab_position, 30.0f);
  EXPECT_EQ(level.layout_present, 1);

  // The level is reused from the previous call, so this call must overwrite the old values. With
  // the first line at 60, the tab stop moves to 60 - 10 = 50.
  e.first_line_indented = true;
  e.first_line_x = 60;
  PageLayout::apply_list_level_layout_evidence(kContainer, ConvertType::kDocx, e, &level);
  EXPECT_FLOAT_EQ(level.tab_position, 50.0f);
  // For Word the extra first-line offset is carried by the tab stop alone. HTML gets it in
  // first_line as well, 60 - 40 = 20.
  EXPECT_EQ(level.first_line, 0.0f);
  PageLayout::apply_list_level_layout_evidence(kContainer, ConvertType::kHtml, e, &level);
  EXPECT_FLOAT_EQ(level.first_line, 20.0f);
  EXPECT_FLOAT_EQ(level.tab_position, 50.0f);

  PageLayout::clear_list_level_layout(&level);
  EXPECT_EQ(level.indent_left, 0.0f);
  EXPECT_EQ(level.layout_present, 0);
  // Clearing removes the measured layout but keeps the alignment, so a level can be measured again
  // without losing how its markers are aligned.
  EXPECT_EQ(level.alignment, AlignmentType::kCenter);
}

TEST(ListLayoutTest, ParsedListGetsItsLevelLayout) {
  std::vector<PageObject> objects;
  std::vector<nimbel::common::TextLine> lines = stacked_lines({"1. First item", "2. Second item"}, 72);
  // Parsing fills the marker and body objects that process_layout measures, so it has to succeed
  // before the layout call.
  ASSERT_TRUE(ListParser::parse(Object(ObjectType::kParagraph, {}, 1.0f, 1), objects, {}, lines, false));
  ListObject* list = objects.front().get_list();
  ASSERT_NE(list, nullptr);
  ListParser::process_layout({50, 0, 550, 800}, 90, ConvertType::kDocx, list);
  const ListLevelStyle& level = list->numbering.levels.front();
  EXPECT_EQ(level.layout_present, 1);
  // The marker "1. " takes three glyphs of 5 pt from 72, which puts the body at 87. Indent and
  // hanging are measured from there to the container at 50 and to the marker at 72.
  EXPECT_FLOAT_EQ(level.indent_left, 87.0f - 50.0f);
  EXPECT_FLOAT_EQ(level.hanging, 87.0f - 72.0f);
  EXPECT_EQ(level.alignment, AlignmentType::kUndetermined) << "identical markers: no spread";
  ASSERT_EQ(list->item_groups.size(), 2u);
  EXPECT_FLOAT_EQ(list->item_objects[1].space_before, 4.0f);
  EXPECT_FLOAT_EQ(list->item_objects[0].left_indent, level.indent_left) << "Word items take their level's indents";
  EXPECT_FLOAT_EQ(list->item_objects[0].hanging_indent, level.hanging);
}

TEST(ListLayoutTest, ItemLinesStandingApartAreDetachedForWord) {
  ListObject list;
  TextObject body;
  // The lines are 10 pt high and 40 pt apart, which leaves 30 pt of empty space between them, far
  // more than wrapped lines of one item would have.
  for (float top : {100.0f, 140.0f, 180.0f}) body.lines.push_back(text_line("Short", 87, top));
  list.item_objects.push_back(body);
  TextObject marker;
  marker.lines.push_back(text_line("1.", 72, 100));
  list.marker_objects.push_back(marker);
  list.items.push_back({0, 1, 1, LevelNumFmt::kDecimal, {}});
  list.marker_positions.push_back(5);
  ASSERT_TRUE(PageLayout::split_docx_detached_list_item_lines(kContainer, 0, &list));
  EXPECT_EQ(list.item_objects[0].lines.size(), 1u);
  // The first line stays in the item with its marker merged into the text. The item is then no
  // longer numbered, so its marker object is emptied and its format set to kNone; otherwise the
  // "1." would be shown twice.
  EXPECT_EQ(list.item_objects[0].lines.front().get_text(), "1.Short");
  EXPECT_TRUE(list.marker_objects[0].lines.empty());
  EXPECT_EQ(list.items[0].num_fmt, LevelNumFmt::kNone);
  // The other two lines move into the item's group as objects of their own, and the distance to
  // the line above is kept as space_before, 140 - 110 = 30.
  ASSERT_EQ(list.item_groups[0].size(), 2u);
  EXPECT_FLOAT_EQ(list.item_groups[0][0].space_before, 30.0f);

  ListObject close;
  close.item_objects.push_back(TextObject{});
  // These lines leave only 2 pt between them, so they are a normal wrapped item and nothing is
  // split.
  for (float top : {100.0f, 112.0f}) close.item_objects[0].lines.push_back(text_line("Short", 87, top));
  EXPECT_FALSE(PageLayout::split_docx_detached_list_item_lines(kContainer, 0, &close));
}

// A list of one item: marker "1." at x 19.5 (left 9.5 pt into the container), body at `body_x`.
ListObject one_item_list(const char* marker_text, float body_x) {
  ListObject list;
  TextObject marker;
  marker.lines.push_back(text_line(marker_text, 19.5f, 100));
  list.marker_objects.push_back(marker);
  TextObject body;
  body.lines.push_back(text_line("Text", body_x, 100));
  list.item_objects.push_back(body);
  // The list gets no marker_positions entry, so the functions tested with it have to work from the
  // marker and body boxes.
  list.items.push_back({0, 1, 1, LevelNumFmt::kDecimal, {}});
  return list;
}

TEST(ListLayoutTest, WordTabStopOfAnItemBody) {
  ListLevelStyle hanging;
  hanging.indent_left = 23.5f;
  hanging.hanging = 14.0f;
  ListLevelStyle first_line;
  first_line.indent_left = 20.0f;
  first_line.first_line = 5.0f;
  ListLevelStyle outdented;
  outdented.hanging = 30.0f;
  struct Case {
    const char* name;
    const char* marker;
    std::size_t item;
    ListLevelStyle level;
    float tab;
  };
  // The result is the distance from marker to body plus the position where the level puts the
  // marker. For the outdented level that is 20.5 - 30 = -9.5, which is returned as 0. Without
  // visible marker text, or for an item index past the end, there is nothing to measure and the
  // result is 0 too.
  const Case cases[] = {
      {"hanging marker: 40 - 19.5 + (23.5 - 14)", "1.", 0, hanging, 30.0f},
      {"first-line marker: 40 - 19.5 + (20 + 5)", "1.", 0, first_line, 45.5f},
      {"negative result", "1.", 0, outdented, 0.0f},
      {"marker of blanks only", "  ", 0, hanging, 0.0f},
      {"item beyond the markers", "1.", 1, hanging, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(PageLayout::resolve_docx_list_item_body_tab_stop(one_item_list(c.marker, 40.0f), c.item, c.level),
                    c.tab)
        << c.name;
  }
}

TEST(ListLayoutTest, WordItemsGetTheirBodyTabStop) {
  ListLevelStyle level;
  // The level is flagged as already laid out, so its indents count as measured values for the
  // final step.
  level.layout_present = 1;
  level.indent_left = 23.5f;
  level.hanging = 14.0f;
  level.tab_position = 23.5f;
  PageObject object(ObjectType::kOrderedList, kContainer, 1.0f, 1);
  *object.get_list() = one_item_list("1.", 40.0f);
  object.get_list()->numbering.levels = {level};
  nimbel::common::Page page;
  page.objects = {object};
  PageLayout::finalize_docx_export_layout(page);
  // The item ends up with two stops: 23.5 from the level's tab_position, and 30 computed from its
  // own marker and body as in the hanging case above.
  EXPECT_EQ(page.objects[0].get_list()->item_objects[0].tab_stops, (std::set<float>{23.5f, 30.0f}));
}

}  // namespace
}  // namespace morvent::core::list_layout
