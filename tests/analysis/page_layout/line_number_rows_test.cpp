/*
 * Checks the steps that read a line's leading number and set it apart from the text, on hand-built
 * lines whose glyphs are 5 wide, so that box edges follow from character counts.
 * parse_docx_ascii_decimal_token accepts or rejects a bare number, and
 * append_docx_line_number_rows gathers the numbers of a text into rows, confirmed or not.
 * prepend_docx_source_marker and normalize_docx_integrated_line_numbers change lines in place: one
 * adds a number from a separate line, the other splits off a number the line already holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/merging/merge_builders.h"
#include "analysis/page_layout/line_number_rows.h"

namespace morvent::core::line_number_rows_cases {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextObject;

// A 10 pt line of glyphs 5 wide from `left` at `top`.
TextLine text_line(const std::u32string& text, float left, float top) {
  return testing::text_line(text, left, top, 10, 5);
}

TextObject paragraph(std::vector<TextLine> lines) {
  TextObject text;
  text.lines = std::move(lines);
  for (const TextLine& line : text.lines) text.rect.union_rect(line.rect, false);
  return text;
}

std::u32string digits(int n) {
  const std::string ascii = std::to_string(n);
  return std::u32string(ascii.begin(), ascii.end());
}

TEST(LineNumberRowsTest, DecimalTokensAreWholeTextsOfOneTo2147483647) {
  const struct {
    const char* text;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {" 12 \t", 12}, {"007", 7}, {"2147483647", 2147483647}, {"2147483648", std::nullopt},
      {"99999999999", std::nullopt}, {"0", std::nullopt}, {"+5", std::nullopt}, {"-5", std::nullopt},
      {"", std::nullopt}, {"1 2", std::nullopt}, {"12a", std::nullopt},
  };
  // Blanks around the digits and leading zeros are accepted, while zero, signs, inner blanks and
  // trailing letters are not. 2147483647 is the largest signed 32-bit value, so one more gives no
  // value instead of wrapping round.
  for (const auto& c : cases) EXPECT_EQ(parse_docx_ascii_decimal_token(c.text), c.expected) << c.text;
}

TEST(LineNumberRowsTest, ACompleteRunOfNumberedLinesIsConfirmed) {
  std::vector<TextLine> numbered;
  for (int n = 1; n <= 10; ++n) numbered.push_back(text_line(digits(n) + U" Whereas the parties", 40, 14.0f * n));
  std::vector<DocxLineNumberRow> rows;
  append_docx_line_number_rows(paragraph(numbered), rows, false);
  ASSERT_EQ(rows.size(), 10u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
    EXPECT_TRUE(rows[i].confirmed) << i;
    // The removed marker's box: its one or two digits and the blank after them, glyphs 5 wide
    // from 40.
    EXPECT_FLOAT_EQ(rows[i].left, 40.0f);
    EXPECT_FLOAT_EQ(rows[i].right, i < 9 ? 50.0f : 55.0f) << i;
  }

  // Nine numbered lines and one without a number: no complete run, so nothing is confirmed.
  numbered.pop_back();
  // Takes the tenth line's place at 140 = 14 x 10, so the spacing stays even and what breaks the
  // run is the missing number.
  numbered.push_back(text_line(U"witnesseth that", 40, 140));
  rows.clear();
  append_docx_line_number_rows(paragraph(numbered), rows, false);
  ASSERT_EQ(rows.size(), 9u);
  for (const DocxLineNumberRow& row : rows) EXPECT_FALSE(row.confirmed);

  // List-item text confirms every row.
  rows.clear();
  // The flag confirms the rows found but adds none: the line without a number still gives no row,
  // hence 9.
  append_docx_line_number_rows(paragraph(numbered), rows, true);
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.confirmed; }), 9);
}

TEST(LineNumberRowsTest, OnlyPositiveNumbersThatFit32BitsGiveRows) {
  const struct {
    std::u32string text;
    int number;  // 0: no row
    bool confirmed;
  } cases[] = {
      {U"  12  ", 12, true},
      {U"12 Whereas", 12, false},
      {U"0", 0, false},
      {U"+5", 0, false},
      {U"2147483648", 0, false},
      {U"2147483648 Whereas", 0, false},
      {U"Whereas 12", 0, false},
  };
  // Each text stands alone in its paragraph. A bare 12 is confirmed at once, but 12 followed by
  // words is not, as one such line makes no run; a number after the words gives no row.
  for (const auto& c : cases) {
    std::vector<DocxLineNumberRow> rows;
    append_docx_line_number_rows(paragraph({text_line(c.text, 40, 100)}), rows, false);
    const std::string name(c.text.begin(), c.text.end());
    ASSERT_EQ(rows.size(), c.number == 0 ? 0u : 1u) << name;
    if (c.number == 0) continue;
    EXPECT_EQ(rows[0].number, c.number) << name;
    EXPECT_EQ(rows[0].confirmed, c.confirmed) << name;
  }
}

TEST(LineNumberRowsTest, APrependedMarkerIsARunOfItsOwnBeforeATabbedBody) {
  // The body opens with a tab glyph from 70 to 75. Prepending turns it into the span's leading
  // tab, so seven characters remain and the span starts at 75. The marker's trailing blanks are
  // dropped, so "12" ends at 40 + 2 x 5 = 50.
  TextLine body = text_line(U"\tWhereas", 70, 100);
  const TextLine marker = text_line(U"12  ", 40, 100);
  prepend_docx_source_marker(body, marker);
  ASSERT_EQ(body.spans.size(), 2u);
  EXPECT_EQ(body.spans[0].text, "12");
  EXPECT_EQ(body.spans[0].chars.size(), 2u);
  EXPECT_FLOAT_EQ(body.spans[0].rect.right, 50.0f);
  EXPECT_EQ(body.spans[1].text, "Whereas");
  EXPECT_EQ(body.spans[1].char_count, 7);
  EXPECT_FLOAT_EQ(body.spans[1].rect.left, 75.0f);  // past the tab glyph
  EXPECT_TRUE(body.spans[1].has_leading_tab());
  EXPECT_EQ(body.line_end_flag, 1);
  EXPECT_FLOAT_EQ(body.rect.left, 40.0f);

  // A marker of white space only changes nothing; nor does a no-break space count as ink.
  TextLine untouched = text_line(U"Whereas", 70, 100);
  prepend_docx_source_marker(untouched, text_line(U" \u00A0\u3000", 40, 100));
  EXPECT_EQ(untouched.spans.size(), 1u);
  EXPECT_EQ(untouched.line_end_flag, 0);
}

TEST(LineNumberRowsTest, IntegratedNumbersNearTheColumnEdgeAreSetApart) {
  DocxLineNumberColumn column;
  column.min_number = 1;
  column.max_number = 30;
  column.right_edge = true;
  column.edge_x = 55;  // the marker "12 " from 40, with its blank, ends at 55
  const utils::NumberingOptions options = line_number_options();
  const struct {
    const char* name;
    float left;
    int number;
    bool changed;
  } cases[] = {
      {"on the edge", 40, 12, true},
      {"12 pt off", 52, 12, true},
      {"15 pt off", 55, 12, false},
      {"out of the range", 40, 31, false},
  };
  // The marker's right edge is what counts here: from 52, "12 " ends at 52 + 15 = 67, 12 pt off
  // the edge, and is split off; from 55 it ends at 70, 15 pt off, and stays. 31 sits on the edge
  // but exceeds max_number.
  for (const auto& c : cases) {
    TextObject text = paragraph({text_line(digits(c.number) + U" Whereas", c.left, 100)});
    EXPECT_EQ(normalize_docx_integrated_line_numbers(text, column, options), c.changed) << c.name;
    ASSERT_EQ(text.lines.front().spans.size(), c.changed ? 2u : 1u) << c.name;
    if (!c.changed) continue;
    EXPECT_EQ(text.lines.front().spans[0].text, std::to_string(c.number)) << c.name;
    EXPECT_EQ(text.lines.front().spans[1].text, "Whereas") << c.name;
    EXPECT_TRUE(text.lines.front().spans[1].has_leading_tab()) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::line_number_rows_cases
