/*
 * Runs DocxListNumbering on small lists built in memory, where an item and its marker object share
 * an index. The builders at the top leave unset whatever a case does not depend on. The earlier
 * tests read a single list: levels, visible marker glyphs, colours and starting numbers. The later
 * ones join lists, by completing a chain's style from a later list and by judging whether one
 * number path follows another. Missing records and markers are expected to give plain fallbacks,
 * not failures.
 */
#include "analysis/page_layout/docx/list_numbering_styles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/maker/marker_text_support.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Color;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListNumberingStyle;
using nimbel::common::ListObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

TextObject marker_text(const std::u32string& text, Color colour = {}) {
  nimbel::common::Style style;
  style.color = colour;
  return morvent::testing::marker_text(text, style);
}

// The path comes second here but last in the aggregate, so the arguments are reordered on the way.
// A zero in first or second counts as no value in the numbering start cases.
ListItemInfo record(int level, std::vector<int> path = {}, int first = 0, int second = 0,
                    LevelNumFmt format = LevelNumFmt::kDecimal) {
  return ListItemInfo{level, first, second, format, std::move(path)};
}

ListNumberingStyle levels(std::size_t count) {
  ListNumberingStyle style;
  style.levels.resize(count);
  return style;
}

TEST(DocxListNumbering, ItemLevelAndUnnumberedItems) {
  ListObject list;
  // A record's own level wins. At -1 the path decides, three numbers giving 3 - 1 = 2, and with
  // neither the level is 0.
  list.items = {record(2), record(-1, {1, 2, 3}), record(-1), record(-1, {}, 0, 0, LevelNumFmt::kNone)};
  EXPECT_EQ(DocxListNumbering::item_level(list, 0), 2);
  EXPECT_EQ(DocxListNumbering::item_level(list, 1), 2);  // path depth
  EXPECT_EQ(DocxListNumbering::item_level(list, 2), 0);
  EXPECT_EQ(DocxListNumbering::item_level(list, 7), 0);  // no record
  EXPECT_FALSE(DocxListNumbering::is_unnumbered_item(list, 2));  // has a number format
  EXPECT_TRUE(DocxListNumbering::is_unnumbered_item(list, 3));
  EXPECT_FALSE(DocxListNumbering::is_unnumbered_item(list, 7));
}

TEST(DocxListNumbering, PrefixStyleAndGlyphsSkipBlanks) {
  ListObject list;
  // The blank span comes first with a colour of its own, so code that took the marker's first span
  // would return 1, 2, 3. U+3000 is the ideographic space and counts as blank, as do the tab and
  // U+0085 of the second marker, which therefore has no style at all.
  TextObject marker = marker_text(U" \u3000", Color{1, 2, 3, 255});
  TextSpan visible;
  visible.chars.emplace_back().code_point = 0x25A0;
  visible.style.color = Color{9, 9, 9, 255};
  marker.lines.front().spans.push_back(visible);
  list.marker_objects = {marker, marker_text(U"\t\u0085 ")};
  const auto style = DocxListNumbering::find_prefix_style_for_item(list, 0);
  ASSERT_TRUE(style.has_value());
  EXPECT_EQ(style->color, (Color{9, 9, 9, 255}));
  EXPECT_EQ(DocxListNumbering::marker_glyphs(list, 0), "\xE2\x96\xA0");
  EXPECT_FALSE(DocxListNumbering::find_prefix_style_for_item(list, 1).has_value());
  EXPECT_FALSE(DocxListNumbering::find_prefix_style_for_item(list, 2).has_value());
  EXPECT_EQ(DocxListNumbering::marker_glyphs(list, 2), "");
}

TEST(DocxListNumbering, RefreshedStyleMarksLevelsWithTwoMarkerColours) {
  ListObject list;
  list.numbering = levels(2);
  // Items 0 and 1 share level 0 with red and blue markers. Items 2 and 3 share level 1 and differ
  // only in alpha, 255 against 10.
  list.items = {record(0), record(0), record(1), record(1)};
  list.marker_objects = {marker_text(U"1.", Color{255, 0, 0, 255}), marker_text(U"2.", Color{0, 0, 255, 255}),
                         marker_text(U"a.", Color{5, 5, 5, 255}), marker_text(U"b.", Color{5, 5, 5, 10})};
  const ListNumberingStyle refreshed = DocxListNumbering::build_refreshed_list_numbering_style(list);
  EXPECT_TRUE(refreshed.levels[0].color_unset);
  EXPECT_FALSE(refreshed.levels[1].color_unset);  // alpha is ignored
  EXPECT_FALSE(list.numbering.levels[0].color_unset);
}

TEST(DocxListNumbering, FirstNumberingStarts) {
  struct Case {
    const char* name;
    std::vector<ListItemInfo> items;
    std::vector<int> expected;
  };
  ListNumberingStyle style = levels(3);
  // In a style, level holds the number counting starts from, not a depth. The first level starts
  // at 3, and the second level's 0 is read as 1, so an item at depth 2 with value 5 gives 3, 1, 5.
  style.levels[0].level = 3;
  style.levels[1].level = 0;
  // The first item with a path, or with a nonzero value at one of the style's three levels,
  // decides; items before it that have neither are passed over.
  const Case cases[] = {
      {"path decides", {record(-1), record(1, {2, 3})}, {2, 3}},
      {"first marker value", {record(0, {}, 4, 7)}, {4}},
      {"second value when first is 0", {record(0, {}, 0, 7)}, {7}},
      {"level starts before", {record(2, {}, 5)}, {3, 1, 5}},
      {"no value skipped", {record(0), record(1, {}, 0, 2)}, {3, 2}},
      {"level beyond style skipped", {record(3, {}, 2)}, {}},
      {"nothing decides", {record(-1), record(0)}, {}},
  };
  for (const Case& c : cases) {
    ListObject list;
    list.items = c.items;
    EXPECT_EQ(DocxListNumbering::resolve_list_first_numbering_starts(list, style), c.expected) << c.name;
  }
}

TEST(DocxListNumbering, ChainStyleTakesWhatTheFirstListLeavesOpen) {
  ListNumberingStyle chain = levels(1);
  chain.levels[0].level = 0;
  chain.levels[0].alignment = AlignmentType::kUndetermined;
  // The later list's zero is copied over this 12 along with its alignment and indents, so zero is
  // a real value there and not a gap.
  chain.levels[0].tab_position = 12.0f;
  chain.levels[0].color = Color{0, 0, 0, 255};
  ListNumberingStyle later = levels(2);
  later.name = "multilevel";
  later.levels[0].level = 4;
  later.levels[0].num_fmt = LevelNumFmt::kDecimal;
  later.levels[0].level_text = "%1)";
  later.levels[0].alignment = AlignmentType::kLeft;
  later.levels[0].hanging = 18.0f;
  later.levels[0].indent_left = 36.0f;
  later.levels[0].ascii_font = "Arial";
  later.levels[0].color = Color{0, 0, 0, 255};
  later.levels[1].level_text = "%2.";
  DocxListNumbering::complete_chain_style(chain, later);
  ASSERT_EQ(chain.levels.size(), 2u);
  const ListLevelStyle& level = chain.levels[0];
  EXPECT_EQ(chain.name, "multilevel");
  EXPECT_EQ(level.level, 4);
  EXPECT_EQ(level.num_fmt, LevelNumFmt::kDecimal);
  EXPECT_EQ(level.level_text, "%1)");
  EXPECT_EQ(level.alignment, AlignmentType::kLeft);
  EXPECT_EQ(level.hanging, 18.0f);
  EXPECT_EQ(level.indent_left, 36.0f);
  EXPECT_EQ(level.tab_position, 0.0f);  // the later list has no tab
  EXPECT_EQ(level.ascii_font, "Arial");
  EXPECT_FALSE(level.color_unset);
  EXPECT_EQ(chain.levels[1].level_text, "%2.");

  // This second call works on the chain completed above, whose first level is black. Green for the
  // same level leaves no single colour, so color_unset is set.
  ListNumberingStyle recoloured = levels(1);
  recoloured.levels[0].color = Color{0, 128, 0, 255};
  DocxListNumbering::complete_chain_style(chain, recoloured);
  EXPECT_TRUE(chain.levels[0].color_unset);
  EXPECT_EQ(chain.levels[0].level, 4);  // a positive start stays
}

TEST(DocxListNumbering, NumberPathContinuity) {
  struct Case {
    std::vector<int> previous;
    std::vector<int> path;
    bool continues;
  };
  // A path continues if it only adds ones, as 1 to 1, 1, 1, or if the first number that differs is
  // one higher and ends the path, as 1, 3 to 2. Raising a number and going deeper at once, as 1, 2
  // to 2, 1, breaks the sequence, as does a repeat or a jump.
  const Case cases[] = {
      {{1, 1}, {1, 2}, true},   {{1, 2}, {2, 1}, false}, {{1}, {1, 1}, true},   {{1}, {1, 2}, false},
      {{1, 3}, {2}, true},      {{1, 3}, {3}, false},    {{2}, {3}, true},      {{2}, {2}, false},
      {{1}, {2, 1, 1}, false},  {{1}, {1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DocxListNumbering::path_continues(c.previous, c.path), c.continues)
        << ::testing::PrintToString(c.previous) << " -> " << ::testing::PrintToString(c.path);
  }
}

}  // namespace
}  // namespace morvent::utils
