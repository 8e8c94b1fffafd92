#include "docx/line_fitting/docx_word_gap_splitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "line_fitting_test_support.h"

namespace morvent::common::docx_word_gap_splitting {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::advance_face;
using testing::line_of;
using testing::run_of;
using testing::spacing_twips;
using testing::TestParagraph;
using testing::texts;

std::vector<int32_t> twips_of(const TextLine& line) {
  std::vector<int32_t> result;
  for (const TextSpan& run : line.spans) result.push_back(spacing_twips(run));
  return result;
}

TEST(DocxWordGapSplittingTest, FirstSplitCutsEveryRunAtItsSpaces) {
  TextSpan spaced_only_for_gaps = run_of(U"abc", 0, 5);
  spaced_only_for_gaps.style.has_char_spacing = true;
  spaced_only_for_gaps.style.char_spacing = 0.6f;
  struct Case {
    const char* name;
    TextSpan run;
    float spacing;
    std::vector<std::string> pieces;
    std::vector<int32_t> twips;
  };
  const Case cases[] = {
      {"two words", run_of(U"ab cd", 0, 5), 0.37f, {"ab", " ", "cd"}, {7, 0, 7}},
      {"two spaces in a row", run_of(U"a  b", 0, 5), 0.0f, {"a", " ", " ", "b"}, {0, 0, 0, 0}},
      {"spaces only", run_of(U"   ", 0, 5), 0.5f, {" ", " ", " "}, {0, 0, 0}},
      {"no space, spacing on spaces only", spaced_only_for_gaps, 0.6f, {"abc"}, {12}},
      {"a no-break space", run_of(U"a\u00A0b", 0, 5), -0.1f, {"a", "\u00A0", "b"}, {-2, 0, -2}},
  };
  for (const Case& c : cases) {
    TestParagraph p;
    p.lines = {line_of({c.run})};
    p.lines[0].spans[0].style.char_spacing = c.spacing;
    DocxParagraphFit fit = p.fit();
    split_word_gaps_of_every_run(fit);
    EXPECT_EQ(texts(p.lines[0]), c.pieces) << c.name;
    EXPECT_EQ(twips_of(p.lines[0]), c.twips) << c.name;
  }
}

TEST(DocxWordGapSplittingTest, SecondSplitLeavesRotatedRunsAndSpacesAlone) {
  TestParagraph p;
  TextSpan rotated = run_of(U"ab cd", 0, 5);
  rotated.rotation = 0.5f;
  p.lines = {line_of({rotated}), line_of({run_of(U"  ", 0, 5)})};
  DocxParagraphFit fit = p.fit();
  DocxParagraphRunWidths run_widths;
  split_word_gaps_and_space_flow_lines(fit, run_widths);
  EXPECT_EQ(texts(p.lines[0]), (std::vector<std::string>{"ab cd"})) << "not cut again";
  EXPECT_EQ(texts(p.lines[1]), (std::vector<std::string>{"  "})) << "every character is a space";

  split_word_gaps_of_every_run(fit);
  EXPECT_EQ(texts(p.lines[0]), (std::vector<std::string>{"ab", " ", "cd"})) << "the first split cuts rotated runs";
}

// Letters of 4 pt and 6 pt in Word (size 10) whose source glyphs stand 4.4 pt and 6.6 pt apart:
// the line is 110 pt in the source and 100 pt in Word.
TEST(DocxWordGapSplittingTest, FlowLineSpacingSpreadsTheLineRatioOverLetters) {
  struct Case {
    const char* name;
    float a_pitch;
    float b_pitch;
    float a_spacing;  // 4 pt letters x (ratio - 1)
    float b_spacing;
  };
  const Case cases[] = {
      {"wider source, 110 against 100", 4.4f, 6.6f, 0.4f, 0.6f},
      {"narrower source, 90 against 100", 3.6f, 5.4f, -0.4f, -0.6f},
  };
  for (const Case& c : cases) {
    TestParagraph p;
    p.core.face = advance_face({{U'a', 28.8f}, {U'b', 43.2f}});
    p.core.source = advance_face({{U'a', c.a_pitch * 7.2f}, {U'b', c.b_pitch * 7.2f}});
    TextSpan a = run_of(U"aaaaaaaaaa", 0, c.a_pitch);
    a.style.char_spacing = 1.0f;
    p.lines = {line_of({a, run_of(U"bbbbbbbbbb", 10 * c.a_pitch, c.b_pitch)})};
    DocxParagraphFit fit = p.fit();
    DocxParagraphRunWidths run_widths;
    split_word_gaps_and_space_flow_lines(fit, run_widths);
    EXPECT_NEAR(p.lines[0].spans[0].style.char_spacing, c.a_spacing, 1e-4) << c.name << ": pass 4 spacing replaced";
    EXPECT_NEAR(p.lines[0].spans[1].style.char_spacing, c.b_spacing, 1e-4) << c.name;
  }
}

TEST(DocxWordGapSplittingTest, LineWithoutSourceWidthsKeepsItsSpacing) {
  TestParagraph p;
  p.core.face = advance_face({{U'a', 28.8f}});
  TextSpan unplaced = run_of(U"aaaa", 0, 4);
  for (nimbel::common::Char& c : unplaced.chars) {
    c.origin.x = NAN;
    c.box = {};
  }
  unplaced.style.char_spacing = 0.25f;
  p.lines = {line_of({unplaced})};
  DocxParagraphFit fit = p.fit();
  DocxParagraphRunWidths run_widths;
  split_word_gaps_and_space_flow_lines(fit, run_widths);
  EXPECT_EQ(p.lines[0].spans[0].style.char_spacing, 0.25f);
}

}  // namespace
}  // namespace morvent::common::docx_word_gap_splitting
