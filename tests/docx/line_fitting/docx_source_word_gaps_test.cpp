/*
 * Checks that spaces get the character spacing that puts the next word where the source had it.
 * The spacing of a space is its source gap, from its origin to the next glyph's, less its width in
 * the Word face. Where no usable next glyph exists, the advance in the source font stands in for
 * the gap. The cases build a paragraph with word_gap_paragraph, run space_word_gaps on its fit and
 * read the spacing from the paragraph's own lines, which the call changes in place. It may cut a
 * run of several spaces into pieces, so run indexes and kept widths have to follow.
 */
#include "docx/line_fitting/docx_source_word_gaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "docx/line_fitting/docx_run_measures.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::advance_face;
using testing::line_of;
using testing::run_of;
using testing::seam_space_at;
using testing::TestParagraph;
using testing::texts;

// At 10 pt: letters 5 pt, a space 3 pt in the Word face and 3.5 pt in the source font.
TestParagraph word_gap_paragraph(std::vector<TextLine> lines) {
  TestParagraph p;
  // An advance times 10 / 72 gives points: 36 is 5 pt, 21.6 is 3 pt and 25.2 is 3.5 pt. The two
  // faces differ only in the space, so a result shows which of them was used.
  p.core.face = advance_face({{U'a', 36.0f}, {U' ', 21.6f}});
  p.core.source = advance_face({{U'a', 36.0f}, {U' ', 25.2f}});
  p.lines = std::move(lines);
  return p;
}

// "ab", a space at 10 and "cd" at `next`.
TextLine gap_line(float next) {
  // "ab" ends at 10, where the space starts, so the source gap is next - 10 and the expected
  // spacing next - 13.
  return line_of({run_of(U"ab", 0, 5), run_of(U" ", 10, 3), run_of(U"cd", next, 5)});
}

TEST(DocxSourceWordGapsTest, SpacesTakeTheirSourceGap) {
  TextLine beyond_box = gap_line(15);
  // The next glyph at 15 now lies outside the line's box and no longer counts as the end of the
  // gap.
  beyond_box.rect.right = 12.0f;
  TextLine glyph_between = gap_line(15);
  // Last in run order but placed at 11, between the space at 10 and "cd" at 15, so the distance to
  // "cd" is not a plain word gap.
  glyph_between.spans.push_back(run_of(U"x", 11, 1));
  TextLine last_space = line_of({run_of(U"ab", 0, 5), run_of(U" ", 10, 3)});
  TextLine negative = gap_line(12);
  struct Case {
    const char* name;
    TextLine line;
    float spacing;  // of run 1
  };
  // A gap of 5 pt less the 3 pt space gives 2, and a gap of 2 pt gives -1. The three fallbacks use
  // the source advance: 3.5 - 3 = 0.5.
  const Case cases[] = {
      {"gap of 5 pt", gap_line(15), 2.0f},
      {"gap narrower than the space", negative, -1.0f},
      {"next glyph beyond the line box: the source advance", beyond_box, 0.5f},
      {"a glyph between the origins: the source advance", glyph_between, 0.5f},
      {"a line's last space: the source advance", last_space, 0.5f},
  };
  for (const Case& c : cases) {
    TestParagraph p = word_gap_paragraph({c.line});
    DocxParagraphFit fit = p.fit();
    // Left empty on purpose: spacing works without any widths measured beforehand.
    DocxParagraphRunWidths run_widths;
    DocxSourceWordGaps(fit).space_word_gaps(run_widths);
    EXPECT_NEAR(p.lines[0].spans[1].style.char_spacing, c.spacing, 1e-4) << c.name;
    EXPECT_EQ(p.lines[0].spans[0].style.char_spacing, 0.0f) << c.name << ": words are left alone";
  }
}

TEST(DocxSourceWordGapsTest, JustifiedParagraphLeavesTheSharedExcessToWord) {
  // Gaps of 5 and 6 pt against a 3.5 pt source space: the line's smallest excess is 1.5 pt.
  const TextLine two_gaps = line_of({run_of(U"ab", 0, 5), run_of(U" ", 10, 3), run_of(U"cd", 15, 5),
                                     run_of(U" ", 25, 3), run_of(U"ef", 31, 5)});
  // The second line is needed: with it the first is not the paragraph's last line, which
  // justification does not stretch.
  TestParagraph justified = word_gap_paragraph({two_gaps, gap_line(15)});
  justified.context.alignment = AlignmentType::kJustify;
  DocxParagraphFit fit = justified.fit();
  DocxSourceWordGaps gaps(fit);
  // The excesses are 5 - 3.5 = 1.5 and 6 - 3.5 = 2.5, and the smaller is the inset. Word widens
  // the spaces of a justified line itself, so writing this shared part as spacing too would count
  // it twice.
  EXPECT_FLOAT_EQ(gaps.word_gap_inset(justified.lines[0]), 1.5f);
  DocxParagraphRunWidths run_widths;
  gaps.space_word_gaps(run_widths);
  EXPECT_NEAR(justified.lines[0].spans[1].style.char_spacing, 0.5f, 1e-4) << "5 - 1.5 - 3";
  EXPECT_NEAR(justified.lines[0].spans[3].style.char_spacing, 1.5f, 1e-4) << "6 - 1.5 - 3";

  TestParagraph single = word_gap_paragraph({two_gaps});
  single.context.alignment = AlignmentType::kJustify;
  DocxParagraphFit single_fit = single.fit();
  // NaN stands for "no inset" and compares unequal even to itself, hence isnan.
  EXPECT_TRUE(std::isnan(DocxSourceWordGaps(single_fit).word_gap_inset(single.lines[0]))) << "one line: no inset";
}

TEST(DocxSourceWordGapsTest, ConsecutiveSpacesEachTakeTheirOwnGap) {
  // The spaces start at 10 and 14 and "cd" at 15, so the gaps are 4 and 1 pt. Less 3 pt each, the
  // spacings are 1 and -2, which one run cannot hold, so it is cut in two.
  TestParagraph p = word_gap_paragraph({line_of({run_of(U"ab", 0, 5), run_of(U"  ", 10, 4), run_of(U"cd", 15, 5)})});
  DocxParagraphFit fit = p.fit();
  DocxParagraphRunWidths run_widths;
  DocxSourceWordGaps(fit).space_word_gaps(run_widths);
  ASSERT_EQ(texts(p.lines[0]), (std::vector<std::string>{"ab", " ", " ", "cd"}));
  EXPECT_NEAR(p.lines[0].spans[1].style.char_spacing, 1.0f, 1e-4) << "to the second space's origin";
  EXPECT_NEAR(p.lines[0].spans[2].style.char_spacing, -2.0f, 1e-4);
}

TEST(DocxSourceWordGapsTest, SpacedLinesKeepTheirRunsMeasured) {
  // A line whose spaces stay single runs, and one whose spaced runs give several pieces.
  TestParagraph p = word_gap_paragraph(
      {gap_line(15), line_of({run_of(U"ab", 0, 5), run_of(U"  ", 10, 2), run_of(U"cd", 15, 5),
                              run_of(U"   ", 25, 2), run_of(U"ab", 32, 5)})});
  DocxParagraphFit fit = p.fit();
  const DocxRunMeasures measures(p.core);
  // One entry per line, as the loops index it by line. They fill it before the spacing, so there
  // are kept widths that could go stale.
  DocxParagraphRunWidths run_widths(p.lines.size());
  for (std::size_t l = 0; l < p.lines.size(); ++l) {
    for (std::size_t k = 0; k < p.lines[l].spans.size(); ++k) run_widths[l].of(measures, p.lines[l], k);
  }
  DocxSourceWordGaps(fit).space_word_gaps(run_widths);
  // Two and three spaces become single-space runs: 1 + 2 + 1 + 3 + 1 = 8 instead of 5. Runs after
  // a cut change index, so widths left at their old places would belong to other runs.
  ASSERT_EQ(p.lines[1].spans.size(), 8u);
  for (std::size_t l = 0; l < p.lines.size(); ++l) {
    for (std::size_t k = 0; k < p.lines[l].spans.size(); ++k) {
      const DocxRunWordWidth kept = run_widths[l].of(measures, p.lines[l], k);
      const DocxRunWordWidth fresh = measures.word_width_of(p.lines[l].spans[k]);
      EXPECT_EQ(kept.width, fresh.width) << "line " << l << " run " << k;
      EXPECT_EQ(kept.with_spacing(false), fresh.with_spacing(false)) << "line " << l << " run " << k;
    }
  }
}

TEST(DocxSourceWordGapsTest, SpacePiecesAreSlicesOfTheirRuns) {
  // A space run whose box, count and text are stale, on a line where every space stays one run
  // and on one rebuilt because another spaced run is cut: its piece is made from its glyph alone.
  TextSpan stale = run_of(U" ", 10, 3);
  stale.rect = {};
  stale.char_count = 3;
  stale.text = "   ";
  const TextSpan slice = make_span_slice(stale, 0, 1);
  struct Case {
    const char* name;
    TextLine line;
  };
  // The cut in the second case comes after the stale run, so its piece stays at index 1 and one
  // set of checks serves both cases.
  const Case cases[] = {
      {"spaces stay single runs", line_of({run_of(U"ab", 0, 5), stale, run_of(U"cd", 15, 5)})},
      {"another spaced run is cut",
       line_of({run_of(U"ab", 0, 5), stale, run_of(U"cd", 15, 5), run_of(U"  ", 25, 2), run_of(U"ef", 32, 5)})},
  };
  for (const Case& c : cases) {
    TestParagraph p = word_gap_paragraph({c.line});
    DocxParagraphFit fit = p.fit();
    DocxParagraphRunWidths run_widths;
    DocxSourceWordGaps(fit).space_word_gaps(run_widths);
    const TextSpan& piece = p.lines[0].spans[1];
    EXPECT_EQ(piece.text, " ") << c.name;
    EXPECT_EQ(piece.char_count, 1) << c.name;
    EXPECT_EQ(piece.rect.left, slice.rect.left) << c.name;
    EXPECT_EQ(piece.rect.right, slice.rect.right) << c.name;
    EXPECT_NEAR(piece.style.char_spacing, 2.0f, 1e-4) << c.name << ": a gap of 5 pt";
  }
}

TEST(DocxSourceWordGapsTest, CollapsedSeamSpaceHasNoSourceGap) {
  TextSpan seam = seam_space_at(10);
  // Starts at a nonzero value so that the final check can tell a reset to 0 from a run that was
  // skipped.
  seam.style.char_spacing = 1.0f;
  TextSpan tabbed = run_of(U"cd", 15, 5);
  tabbed.tab_count = 1;
  TestParagraph p = word_gap_paragraph({line_of({run_of(U"ab", 0, 5), seam, tabbed})});
  DocxParagraphFit fit = p.fit();
  DocxSourceWordGaps gaps(fit);
  // The distance from 10 to 15 looks like a 5 pt gap, but the space is collapsed and the next run
  // is placed by its tab, so no advance is reported.
  EXPECT_TRUE(std::isnan(gaps.source_char_advance(p.lines[0], 1, 0)));
  DocxParagraphRunWidths run_widths;
  gaps.space_word_gaps(run_widths);
  EXPECT_EQ(p.lines[0].spans[1].style.char_spacing, 0.0f);
}

TEST(DocxSourceWordGapsTest, NaturalAdvanceFallsBackToTheWordFaceInIndentedParagraphs) {
  TestParagraph p = word_gap_paragraph({gap_line(15), gap_line(15)});
  // The source font has no space here, so its advance is unknown and only the Word face could
  // supply one.
  p.core.source = advance_face({{U'a', 36.0f}});
  const TextSpan& space = p.lines[0].spans[1];
  DocxParagraphFit fit = p.fit();
  EXPECT_TRUE(std::isnan(DocxSourceWordGaps(fit).natural_char_advance(space, space.chars[0]))) << "no indent";
  // Set after the fit was made and still seen through it, since the fit refers to the paragraph's
  // values. With an indent the 3 pt space of the Word face is used instead of NaN.
  p.left = 5.0f;
  EXPECT_FLOAT_EQ(DocxSourceWordGaps(fit).natural_char_advance(space, space.chars[0]), 3.0f);
}

}  // namespace
}  // namespace morvent::common
