#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/inline_script_lines.h"
#include "analysis/rows/row_builders.h"
#include "analysis/text_builders.h"

namespace morvent::utils::inline_script_lines {
namespace {

using morvent::testing::line;
using morvent::testing::span;
using nimbel::common::Rect;
using nimbel::common::TextLine;

TextLine one_span_line(Rect box, float size, int count) { return line({span(box, size, count)}, box); }

TEST(InlineScriptLinesTest, ScriptLinesJoinTheirHostUnlessBesideADropCapital) {
  struct Case {
    const char* name;
    std::vector<TextLine> lines;
    std::size_t lines_after;
    std::size_t spans_in_first;
  } cases[] = {
      // A 6 pt exponent right after a 10 pt word, raised so that it overlaps the word's line.
      {"exponent", {one_span_line({0, 10, 30, 20}, 10, 3), one_span_line({30, 7, 34, 13}, 6, 1)}, 1, 2},
      {"exponent listed first", {one_span_line({30, 7, 34, 13}, 6, 1), one_span_line({0, 10, 30, 20}, 10, 3)}, 1, 2},
      // A 30 pt capital of one letter and 10 pt text starting 2 pt after it.
      {"drop capital", {one_span_line({0, 0, 20, 30}, 30, 1), one_span_line({22, 0, 100, 10}, 10, 5)}, 2, 1},
      // The same large span holding three letters is no drop capital: the text is its script.
      {"large word", {one_span_line({0, 0, 20, 30}, 30, 3), one_span_line({22, 0, 100, 10}, 10, 5)}, 1, 2},
      // Above the word it overlaps horizontally: its centre (8) lies above the word's top.
      {"over the word", {one_span_line({0, 10, 30, 20}, 10, 3), one_span_line({10, 5, 14, 11}, 6, 1)}, 2, 1},
      {"same size", {one_span_line({0, 10, 30, 20}, 10, 3), one_span_line({30, 7, 40, 17}, 10, 1)}, 2, 1},
  };
  for (Case& c : cases) {
    attach_inline_script_lines(c.lines, false);
    ASSERT_EQ(c.lines.size(), c.lines_after) << c.name;
    EXPECT_EQ(c.lines.front().spans.size(), c.spans_in_first) << c.name;
  }
}

TEST(InlineScriptLinesTest, AttachedSpansAreOrderedAndTheBoxGrows) {
  std::vector<TextLine> lines{one_span_line({30, 7, 34, 13}, 6, 1), one_span_line({0, 10, 30, 20}, 10, 3)};
  attach_inline_script_lines(lines, false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].spans[0].style.font_size, 10.0f);
  EXPECT_EQ(lines[0].spans[1].style.font_size, 6.0f);
  EXPECT_EQ(lines[0].rect, (Rect{0, 7, 34, 20}));
}

TEST(InlineScriptLinesTest, HostSpanIsCutAroundAScriptInsideItsGap) {
  using morvent::testing::span_of;
  // "ab", a space from x 10 to 40 and "cd"; a 6 pt exponent stands inside the space.
  const nimbel::common::TextSpan host_span = span_of(morvent::testing::run_with_wide_space());
  const nimbel::common::TextSpan script = span_of(morvent::testing::word("2", 20, 100, 4), 6.0f);
  std::vector<TextLine> lines{line({host_span}, host_span.rect), line({script}, script.rect)};
  attach_inline_script_lines(lines, false);
  ASSERT_EQ(lines.size(), 1u);
  std::vector<std::string> texts;
  for (const nimbel::common::TextSpan& s : lines[0].spans) texts.push_back(s.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"ab", " ", "2", "cd"}));
}

TEST(InlineScriptLinesTest, InvalidLinesGoEvenWithoutAnAttachButALoneLineStays) {
  std::vector<TextLine> lines{one_span_line({0, 10, 30, 20}, 10, 3), one_span_line({0, 40, 30, 50}, 10, 3)};
  lines[1].rect = Rect{30, 40, 0, 50};
  attach_inline_script_lines(lines, false);
  EXPECT_EQ(lines.size(), 1u);

  std::vector<TextLine> lone{one_span_line({0, 10, 30, 20}, 10, 3)};
  lone[0].rect = Rect{30, 40, 0, 50};
  attach_inline_script_lines(lone, false);
  EXPECT_EQ(lone.size(), 1u);
}

TEST(InlineScriptLinesTest, DocxAttachesAnOcrScriptOnlyWhereTheOcrRowTestAgrees) {
  // An OCR exponent beside text from the PDF: the OCR row test wants both spans recognised.
  std::vector<TextLine> lines{one_span_line({0, 10, 30, 20}, 10, 3), one_span_line({30, 7, 34, 13}, 6, 1)};
  lines[1].spans[0].is_ocr = true;
  std::vector<TextLine> plain = lines;
  attach_inline_script_lines(plain, false);
  EXPECT_EQ(plain.size(), 1u);
  attach_inline_script_lines(lines, true);
  EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace morvent::utils::inline_script_lines
