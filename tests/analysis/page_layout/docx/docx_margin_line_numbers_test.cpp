/*
 * Checks how a narrow column of line numbers beside a text column is recognised and turned into
 * paragraphs that carry their numbers. The builders put numbers and text on one grid of rows, so a
 * number and a line on the same row share a baseline, and negative rows lie above the section. The
 * tests go from reading a single number, through accepting a section and deciding whether its
 * numbers reach the lines above, to the paragraphs written out. One test also runs the page-level
 * export, which records its choice in the export state of the sections.
 */
#include "analysis/page_layout/docx/docx_margin_line_numbers.h"

#include <gtest/gtest.h>

#include "analysis/page_layout/docx/docx_export_content.h"
#include "analysis/page_layout/docx/docx_flow_builders.h"

namespace morvent::core::docx_margin_line_numbers {
namespace {

using nimbel::common::Column;
using nimbel::common::ListObject;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Page;
using nimbel::common::Section;
using nimbel::common::SectionExportState;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

// Equal to the exact line spacing of 14 given to the paragraphs below, so neighbouring rows are
// one line apart.
constexpr float kPitch = 14.0f;

// Row 0 is at 100 and row -2 at 72; rows may be negative.
float baseline_of(int row) { return 100.0f + kPitch * static_cast<float>(row); }

PageObject number_object(const std::string& digits, int row) {
  return text_object(paragraph({line_of({run_at(digits, 40, baseline_of(row), 10)})}, TextLineSpacingType::kExact, 14));
}

// A paragraph of one line per row, from the first row on.
PageObject body_object(int first_row, int rows) {
  std::vector<TextLine> lines;
  for (int r = first_row; r < first_row + rows; ++r) lines.push_back(line_of({run_at("line text", 80, baseline_of(r), 10)}));
  return text_object(paragraph(lines, TextLineSpacingType::kExact, 14));
}

// Numbers `first`.. from `number_row` on in a 20 pt column beside one 400 pt column of
// paragraphs of `rows` lines from row 0 on.
Section margin_section(int first, int count, std::vector<int> rows, int number_row = 0) {
  Section section;
  section.section_value = 2;
  Column numbers;
  numbers.rect = {40, 80, 60, 400};
  // A count of 0 leaves the column empty, so that a test can add grouped numbers itself. With a
  // number_row of -2 the first two numbers stand above the text.
  for (int i = 0; i < count; ++i) numbers.objects.push_back(number_object(std::to_string(first + i), number_row + i));
  Column text;
  text.rect = {80, 80, 480, 400};
  // Rows run on across the paragraphs: {1, 2, 1} fills row 0, then rows 1 and 2, then row 3.
  int row = 0;
  for (const int n : rows) {
    text.objects.push_back(body_object(row, n));
    row += n;
  }
  section.columns = {std::move(numbers), std::move(text)};
  return section;
}

// The numbers `first`.. on consecutive rows from `row` on, grouped into one object.
PageObject grouped_numbers(int first, int count, int row) {
  std::vector<TextLine> lines;
  for (int i = 0; i < count; ++i) {
    lines.push_back(line_of({run_at(std::to_string(first + i), 40, baseline_of(row + i), 10)}));
  }
  return text_object(paragraph(lines, TextLineSpacingType::kExact, 14));
}

// A flow spacer paragraph across the text column on the row.
PageObject flow_spacer(int row) {
  // Built with text and then emptied, so the run keeps its place on the row but has no characters.
  nimbel::common::TextSpan run = run_at("spacer", 80, baseline_of(row), 10);
  run.text.clear();
  run.chars.clear();
  PageObject spacer = text_object(paragraph({line_of({run})}, TextLineSpacingType::kExact, 14));
  // The mark by which a later test finds the spacer again in the output.
  spacer.get_text()->option_a = 1;
  return spacer;
}

// The lines take rows -lines to -1, so the last one is a single pitch above row 0 of
// margin_section. Five lines have baselines from 30 to 86.
Section one_column_of_lines(int lines) {
  Section section;
  section.section_value = 1;
  Column column;
  column.rect = {80, 0, 480, 80};
  column.objects.push_back(body_object(-lines, lines));
  section.columns = {std::move(column)};
  return section;
}

// The number text each emitted paragraph leads with, "" for none.
std::vector<std::string> leading_numbers(const std::vector<PageObject>& out) {
  std::vector<std::string> numbers;
  for (const PageObject& object : out) {
    // The body lines here are built with a single span, so a second span means that a number was
    // put in front. Expects text objects with at least one line.
    const auto& spans = object.get_text()->lines.front().spans;
    numbers.push_back(spans.size() > 1 ? spans.front().text : "");
  }
  return numbers;
}

TEST(DocxMarginLineNumbersTest, MarginNumbersAndSections) {
  EXPECT_EQ(get_docx_margin_line_number(number_object("12", 0)), 12);
  // Spaces around the digits are ignored, while a letter or a run of seven digits means the object
  // is no line number.
  EXPECT_EQ(get_docx_margin_line_number(number_object(" 7 ", 0)), 7);
  EXPECT_FALSE(get_docx_margin_line_number(number_object("12a", 0)));
  EXPECT_FALSE(get_docx_margin_line_number(number_object("1234567", 0)));

  EXPECT_TRUE(is_docx_line_number_margin_section(margin_section(1, 4, {2, 2})));
  Section gap = margin_section(1, 4, {2, 2});
  // The replaced numbers keep their rows, so only the jump from 2 to 4 can turn the section down.
  gap.columns[0].objects[2] = number_object("4", 2);
  gap.columns[0].objects[3] = number_object("5", 3);
  EXPECT_FALSE(is_docx_line_number_margin_section(gap));  // 1, 2, 4, 5
}

TEST(DocxMarginLineNumbersTest, NumbersCountPerLine) {
  struct Case {
    const char* name;
    Section section;
    bool margin;
  };
  Section grouped = margin_section(1, 0, {1, 2, 1});
  grouped.columns[0].objects.push_back(grouped_numbers(1, 4, 0));
  // Both groups count up without a gap inside; the missing 3 shows only between them.
  Section grouped_gap = margin_section(1, 0, {1, 2, 1});
  grouped_gap.columns[0].objects.push_back(grouped_numbers(1, 2, 0));
  grouped_gap.columns[0].objects.push_back(grouped_numbers(4, 2, 2));
  Section spaced = margin_section(1, 4, {2, 2});
  // This spacer falls between the numbers 2 and 3, the next one above the first text line. Neither
  // may count as a number or a line.
  spaced.columns[0].objects.insert(spaced.columns[0].objects.begin() + 2, flow_spacer(2));
  spaced.columns[1].objects.insert(spaced.columns[1].objects.begin(), flow_spacer(-1));
  // Numbers are matched with lines, not with paragraphs or objects. {1, 2, 1} is 3 paragraphs but
  // 4 lines, so 4 numbers fit; {1, 3, 1} has 5 lines, so they do not.
  const Case cases[] = {
      {"one object of 4 number lines beside 3 paragraphs of 4 lines", grouped, true},
      {"grouped numbers 1, 2, 4, 5", grouped_gap, false},
      {"a number for each of 4 one-line paragraphs", margin_section(1, 4, {1, 1, 1, 1}), true},
      {"4 numbers beside 3 paragraphs of 5 lines", margin_section(1, 4, {1, 3, 1}), false},
      {"flow spacers in both columns", spaced, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_docx_line_number_margin_section(c.section), c.margin);
  }
}

TEST(DocxMarginLineNumbersTest, GroupedNumbersLeadTheirLinesAndSpacersStay) {
  // A listing: one object of numbers 1 to 4 beside a spacer and paragraphs of 1, 2 and 1 lines,
  // in a number column cut from x 20 while the numbers stand at x 40.
  Section section = margin_section(1, 0, {1, 2, 1});
  // The expected indent of 40 - 36 = 4 comes out only if it is taken from the numbers themselves.
  // The column edge would give 20 - 36 = -16.
  section.columns[0].rect.left = 20;
  section.columns[0].objects.push_back(grouped_numbers(1, 4, 0));
  section.columns[1].objects.insert(section.columns[1].objects.begin(), flow_spacer(-1));
  std::vector<PageObject> out;
  ASSERT_TRUE(materialize_docx_line_number_section({}, section, 36, &out));
  // Text is written as one paragraph per line, so the spacer and three paragraphs go in and five
  // paragraphs come out.
  const std::vector<std::string> expected = {"", "1", "2", "3", "4"};
  EXPECT_EQ(leading_numbers(out), expected);
  EXPECT_NE(out.front().get_text()->option_a, 0);  // the spacer, as it was
  for (std::size_t i = 1; i < out.size(); ++i) {
    EXPECT_FLOAT_EQ(out[i].get_text()->left_indent, 4.0f) << "line " << i;  // the numbers' x 40, 4 pt in
  }
}

TEST(DocxMarginLineNumbersTest, LinesAboveJoinOnlyWhenNumbersReachThem) {
  struct Case {
    const char* name;
    int lines_above;
    Section margin;
    bool reach;
  };
  // Numbers reach up in two ways: there are more of them than lines, as 10 beside 8, or the first
  // one carries on from the lines above, as 11 after 10 lines. Numbers 1 to 4 beside 4 lines do
  // neither.
  const Case cases[] = {
      {"numbers 1 to 4 for the section's own 4 lines", 5, margin_section(1, 4, {4}), false},
      {"2 numbers beyond the section's lines", 5, margin_section(4, 10, {8}, -2), true},
      {"numbers starting at 11 below 10 lines", 10, margin_section(11, 8, {4, 4}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Section above = one_column_of_lines(c.lines_above);
    EXPECT_EQ(docx_line_numbers_reach_preceding({&above}, c.margin), c.reach);
    // With no section above there is nothing to reach, whatever the numbers are.
    EXPECT_FALSE(docx_line_numbers_reach_preceding({}, c.margin));

    // The section above keeps its own paragraphs unless it takes numbers.
    Page page;
    page.left_margin = 36;
    page.sections = {above, c.margin};
    materialize_docx_export_content(page);
    // The page pass has to reach the same answer as the direct check. When the lines above are
    // written out with the numbered section, their own section is marked absorbed; otherwise it
    // stays untouched.
    EXPECT_EQ(page.sections[0].export_state, c.reach ? SectionExportState::kAbsorbed : SectionExportState::kUntouched);
    EXPECT_EQ(page.sections[1].export_state, SectionExportState::kMaterialized);
  }
}

TEST(DocxMarginLineNumbersTest, ExtraNumbersGoToTheLinesAbove) {
  // 10 numbers beside 8 lines; the first two belong to the last two of 5 lines above.
  const Section above = one_column_of_lines(5);
  const Section margin = margin_section(4, 10, {8}, -2);
  std::vector<PageObject> out;
  ASSERT_TRUE(materialize_docx_line_number_section({&above}, margin, 36, &out));
  // Numbers 4 and 5 go to rows -2 and -1, and 6 to 13 to the section's own 8 lines. Rows -5 to -3
  // stay without a number, which makes 5 + 8 = 13 paragraphs.
  const std::vector<std::string> expected = {"", "", "", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
  EXPECT_EQ(leading_numbers(out), expected);
}

TEST(DocxMarginLineNumbersTest, NumbersStartingLaterNumberTheLinesAbove) {
  // Numbers 11 to 18 beside 8 lines, 10 lines above: those are numbered 1 to 10.
  const Section above = one_column_of_lines(10);
  const Section margin = margin_section(11, 8, {4, 4});
  std::vector<PageObject> out;
  ASSERT_TRUE(materialize_docx_line_number_section({&above}, margin, 36, &out));
  // There are no number objects for 1 to 10. They are counted back from 11, which fits because
  // exactly 10 lines stand above.
  std::vector<std::string> expected;
  for (int n = 1; n <= 18; ++n) expected.push_back(std::to_string(n));
  EXPECT_EQ(leading_numbers(out), expected);
  // The tab stop is the left edge of the text column less the page margin, 80 - 36 = 44.
  const TextObject& first = *out.front().get_text();
  EXPECT_EQ(first.lines.front().spans[1].tab_count, 1);  // the number, a tab, the line
  EXPECT_EQ(first.tab_stops, (std::set<float>{44}));      // the text column 44 pt from the margin
}

TEST(DocxMarginLineNumbersTest, ListLabels) {
  // Several numbers in a path are joined by dots, while a single one gets a closing dot; both
  // labels end in a space. Index 2 is past the two items and gives an empty label.
  ListObject list;
  list.items.resize(2);
  list.items[0].number_path = {2, 1};
  list.items[1].number_path = {3};
  EXPECT_EQ(docx_list_label(list, 0), "2.1 ");
  EXPECT_EQ(docx_list_label(list, 1), "3. ");
  EXPECT_EQ(docx_list_label(list, 2), "");
}

}  // namespace
}  // namespace morvent::core::docx_margin_line_numbers
