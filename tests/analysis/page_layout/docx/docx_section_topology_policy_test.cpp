/*
 * Checks the decisions that place text in exported columns: where the page body starts, which
 * objects are evidence of a column, how wide the columns are, and how alignment, right indents and
 * list indents adapt to them. Source geometry is in points and the exported layout in twips, 20 to
 * a point. The tests build small paragraphs with known run widths, at 6 pt a character for a 12 pt
 * font, so the line ends can be worked out by hand. The functions are called directly, and only
 * the last test chains two of them, moving a list level and then taking its indents.
 */
#include "analysis/page_layout/docx/docx_section_topology_policy.h"

#include <gtest/gtest.h>

#include "analysis/page_layout/docx/docx_flow_builders.h"
#include "analysis/page_layout/page_layout.h"

namespace morvent::core::docx_section_topology_policy {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Column;
using nimbel::common::ListObject;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

TEST(DocxSectionTopologyPolicyTest, PageBodyTopLeavesRoomForTheFirstLineBoxes) {
  // The second value is the room needed above the first: 2000 - 300 = 1700 and 1900 - 100 = 1800.
  // The smallest result wins when it is below the given top, so 1800 drops to 1700 while 1500
  // stays. A negative top is raised to 0.
  const std::vector<DocxPageTopLineBoxAnchor> anchors = {{2000, 300}, {1900, 100}};
  EXPECT_EQ(resolve_docx_page_body_top_twips(1800, anchors), 1700);
  EXPECT_EQ(resolve_docx_page_body_top_twips(1500, anchors), 1500);
  EXPECT_EQ(resolve_docx_page_body_top_twips(-20, {}), 0);
}

TEST(DocxSectionTopologyPolicyTest, PunctuationOnAnotherTextsRowIsNoColumnEvidence) {
  // Two ellipsis characters, on the baseline of a paragraph line.
  auto dots = run_at("..", 300, 100, 12);
  // The code points and the UTF-8 text below are replaced together, so that the run's two forms of
  // its text agree.
  for (auto& c : dots.chars) c.code_point = 0x2026;
  dots.text = "\xE2\x80\xA6\xE2\x80\xA6";
  std::vector<PageObject> objects;
  objects.push_back(text_object(paragraph({line_of({dots})}, TextLineSpacingType::kExact, 0)));
  EXPECT_TRUE(is_docx_section_column_evidence(objects.front(), objects));  // alone on its row
  // The same baseline of 100 puts this text on the row of the dots, which then read as part of
  // that row and not as a column of their own.
  objects.push_back(text_object(paragraph({line_of({run_at("Chapter one", 72, 100, 12)})}, TextLineSpacingType::kExact, 0)));
  EXPECT_FALSE(is_docx_section_column_evidence(objects.front(), objects));
  EXPECT_TRUE(is_docx_section_column_evidence(objects.back(), objects));  // words always count
}

Column column_of(Rect rect, std::vector<PageObject> objects = {}) {
  Column column;
  column.rect = rect;
  column.objects = std::move(objects);
  return column;
}

TEST(DocxSectionTopologyPolicyTest, ExportColumnLayoutInWordTwips) {
  // The 36 pt are added to the column positions: (0 + 36) * 20 = 720 and (210 + 36) * 20 = 4920.
  // The gap is (210 - 200) * 20 = 200, and the last column has none. The offset is the start less
  // the widths and gaps before it, so the second column has 4920 - 4000 - 200 = 720 as well.
  const auto layout = resolve_docx_export_column_layout({column_of({0, 0, 200, 500}), column_of({210, 0, 400, 500})}, 36);
  ASSERT_EQ(layout.size(), 2u);
  EXPECT_EQ(layout[0].start_twips, 720);
  EXPECT_EQ(layout[1].start_twips, 4920);
  EXPECT_EQ(layout[0].width_twips, 4000);
  EXPECT_EQ(layout[1].width_twips, 3800);
  EXPECT_EQ(layout[0].gap_twips, 200);
  EXPECT_EQ(layout[1].gap_twips, 0);
  EXPECT_EQ(layout[0].offset_twips, 720);
  EXPECT_EQ(layout[1].offset_twips, 720);
}

TEST(DocxSectionTopologyPolicyTest, AColumnGainsTheTrackingOfItsFlushLines) {
  // A 12 pt line ending 5 pt short of the column edge at 200, its last run tracked by 2 pt.
  auto tracked = [] {
    auto span = run_at("abcd", 171, 100, 12);  // 24 pt wide: 171 to 195
    span.style.char_spacing = 2;
    TextObject text = paragraph({line_of({span})}, TextLineSpacingType::kExact, 14);
    text.horizontal_alignment = AlignmentType::kLeft;
    return text_object(std::move(text));
  };
  struct Case {
    const char* name;
    float next_left;
    float right;
  };
  // The 2 pt of tracking widen the column from 200 to 202 if there is room. With the next column
  // at 201 the edge stops there, so the columns never overlap in either case.
  for (const Case& c : {Case{"room to the next column", 220, 202}, Case{"the next column 1 pt away", 201, 201}}) {
    std::vector<PageObject> objects;
    // Built anew for each case, since the objects are moved into the column.
    objects.push_back(tracked());
    const auto layout =
        resolve_docx_export_column_layout({column_of({0, 0, 200, 500}, std::move(objects)), column_of({c.next_left, 0, 400, 500})}, 0);
    EXPECT_FLOAT_EQ(layout[0].right, c.right) << c.name;
  }
}

// A justified paragraph of `lines` ragged lines, the first ending at the given x, in a column
// from 72 to 540.
TextObject justified(int lines, float right) {
  // Each line is 30 pt shorter than the one before. For a right edge of 300 the lines have 38, 33
  // and 28 characters and end at 300, 270 and 240. The edge has to be at least 72 + 30 * (lines -
  // 1), or the character count would be negative before the cast to an unsigned type.
  std::vector<TextLine> result;
  for (int i = 0; i < lines; ++i) {
    const std::string words(static_cast<std::size_t>((right - 72 - 30.0f * static_cast<float>(i)) / 6), 'x');
    result.push_back(line_of({run_at(words, 72, 100.0f + 14.0f * static_cast<float>(i), 12)}));
  }
  TextObject text = paragraph(result, TextLineSpacingType::kExact, 14);
  text.horizontal_alignment = AlignmentType::kJustify;
  return text;
}

TEST(DocxSectionTopologyPolicyTest, AJustifiedParagraphShortOfTheColumnEdgeIsLeftAligned) {
  const Rect column{72, 90, 540, 200};
  // Three lines that all end at least 240 pt short of 540 show that the text was not really
  // justified. Two lines are too few to tell, so the alignment stays, and an alignment other than
  // justified is left as it is.
  EXPECT_EQ(resolve_docx_column_text_alignment(justified(3, 300), column), AlignmentType::kLeft);
  EXPECT_EQ(resolve_docx_column_text_alignment(justified(2, 300), column), AlignmentType::kJustify);
  TextObject left = justified(3, 300);
  left.horizontal_alignment = AlignmentType::kCenter;
  EXPECT_EQ(resolve_docx_column_text_alignment(left, column), AlignmentType::kCenter);
}

TEST(DocxSectionTopologyPolicyTest, RightIndentFollowsTheFlowRight) {
  TextObject text = paragraph({line_of({run_at("abcdef", 400, 100, 12)}), line_of({run_at("abcdefgh", 400, 114, 12)})},
                              TextLineSpacingType::kExact, 14);  // lines end at 436 and 448
  text.horizontal_alignment = AlignmentType::kLeft;
  text.right_indent = 20;
  // The longest line sets the indent: 456 - 448 = 8, whatever the stored 20 says. The result may
  // be negative, as in the next check, where the line passes the edge by 8 pt.
  EXPECT_FLOAT_EQ(resolve_docx_column_text_right_space(text, 456), 8.0f);
  EXPECT_FLOAT_EQ(resolve_docx_column_text_right_space(text, 440), -8.0f);  // runs past the edge
  TextObject one_line = text;
  // The line that is left ends at 436, which is 20 pt short of 456 and so matches the stored
  // indent.
  one_line.lines.pop_back();
  EXPECT_FLOAT_EQ(resolve_docx_column_text_right_space(one_line, 456), 20.0f);
}

TEST(DocxSectionTopologyPolicyTest, TerminalTabAmountKeepsRoomBeforeTheColumnEdge) {
  // The amount starts 0.3 pt right of the stop at 400 in a 450 pt column; predicted 40 pt wide.
  auto label = run_at("Total", 10, 100, 10);
  auto amount = run_at("99.00", 410.3f, 100, 10);
  // The tab in front makes the amount start at the stop, which is counted from the column's left
  // edge: 10 + 400 = 410.
  amount.tab_count = 1;
  TextObject text = paragraph({line_of({label, amount})}, TextLineSpacingType::kExact, 12);
  text.tab_stops = {400};
  text.right_indent = 20;
  const Rect column{10, 90, 460, 200};
  // Stands in for font metrics, with a width for the amount alone.
  const DocxRunWidth width = [](const TextSpan& span) { return span.text == "99.00" ? 40.0f : 0.0f; };
  // The amount ends at 400 + 40 = 440 in a 450 pt column, and a twentieth of a point is kept free:
  // 450 - 440.05 = 9.95. The stored indent of 20 would leave only 430, so it is lowered.
  EXPECT_NEAR(resolve_docx_terminal_tab_right_space(text, column, width), 9.95f, 1e-4f);
  text.right_indent = 5;  // already room for 440.05 pt
  EXPECT_FLOAT_EQ(resolve_docx_terminal_tab_right_space(text, column, width), 5.0f);
}

TEST(DocxSectionTopologyPolicyTest, ListRebaseMovesIndentsAndStops) {
  ListObject list;
  list.numbering.levels.resize(2);
  list.numbering.levels[0].indent_left = 36;
  list.numbering.levels[0].tab_position = 54;
  list.numbering.levels[1].indent_left = 72;
  list.numbering.levels[1].tab_position = 0;
  list.item_objects.emplace_back();
  list.item_objects.back().tab_stops = {36, 100};
  // The rebase works in place, so the zero shift gets a copy and the original stays ready for the
  // real one.
  ListObject unchanged = list;
  rebase_docx_list_to_export_column(unchanged, 0);
  EXPECT_FLOAT_EQ(unchanged.numbering.levels[0].indent_left, 36);
  // 200 twips are 10 pt, taken off the indents, the tab positions and the stops of the item texts.
  // The tab position of 0 on level 1 stands for no tab and must not become -10.
  rebase_docx_list_to_export_column(list, 200);
  EXPECT_FLOAT_EQ(list.numbering.levels[0].indent_left, 26);
  EXPECT_FLOAT_EQ(list.numbering.levels[0].tab_position, 44);
  EXPECT_FLOAT_EQ(list.numbering.levels[1].indent_left, 62);
  EXPECT_FLOAT_EQ(list.numbering.levels[1].tab_position, 0);
  EXPECT_EQ(list.item_objects.back().tab_stops, (std::set<float>{26, 90}));
}

// A level that the rebase moves left of its column's start hangs by nothing.
TEST(DocxSectionTopologyPolicyTest, ARebasedLevelLeftOfItsColumnStillGivesItsIndents) {
  ListObject list;
  list.numbering.levels.resize(1);
  list.numbering.levels[0].indent_left = 18;
  list.numbering.levels[0].hanging = 18;
  list.numbering.levels[0].layout_present = 1;
  rebase_docx_list_to_export_column(list, 400);  // 20 pt left
  TextObject body;
  // Has to follow the rebase, since the body takes what the level holds by then. The indent is 18
  // - 20 = -2, and with it below 0 the hanging indent of 18 is dropped to 0.
  PageLayout::take_list_level_indents(list.numbering.levels[0], &body);
  EXPECT_FLOAT_EQ(body.left_indent, -2.0f);
  EXPECT_FLOAT_EQ(body.hanging_indent, 0.0f);
}

}  // namespace
}  // namespace morvent::core::docx_section_topology_policy
