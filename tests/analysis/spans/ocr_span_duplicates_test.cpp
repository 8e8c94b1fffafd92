/*
 * Checks that an OCR span repeating the text of an earlier one at an overlapping place is removed,
 * while native text and separate copies stay. Each case runs
 * remove_colocated_duplicate_ocr_spans() on a copy of its spans and identifies the survivors by
 * the left edge of their first glyph.
 */
#include "analysis/spans/ocr_span_duplicates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/line_builders.h"

namespace morvent::utils::ocr_span_duplicates {
namespace {

using nimbel::common::TextSpan;

// An OCR span (or a native one) of `text`, glyphs 10 wide from `left` on the row 100..112.
TextSpan span(const std::u32string& text, float left, bool ocr = true) {
  TextSpan s = testing::text_span(text, left, 100, 12, 10);
  s.is_ocr = ocr;
  return s;
}

TEST(OcrSpanDuplicatesTest, SecondCopyAtTheSamePlaceGoes) {
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    std::vector<float> kept_lefts;
  };
  TextSpan line_key_only = span(U"Total", 0, false);
  line_key_only.source_line_id = (std::uint64_t{1} << 32) | 1;
  // Only the span box is cleared; the glyphs stay at 5, so the survivor can still be identified.
  TextSpan no_box = span(U"Total", 5);
  no_box.rect = {};
  // In the chain the boxes are 0..50, 30..80 and 60..110. The second falls to the first; the third
  // overlaps only the dropped second, so it stays. Touching boxes, 0..50 and 50..100, do not count
  // as overlapping.
  const Case cases[] = {
      {"overlapping repeat dropped", {span(U"Total", 0), span(U"Total", 5)}, {0}},
      {"spaces do not count", {span(U"To tal", 0), span(U"Total", 20)}, {0}},
      {"touching boxes both kept", {span(U"Total", 0), span(U"Total", 50)}, {0, 50}},
      {"other text kept", {span(U"Total", 0), span(U"Totals", 5)}, {0, 5}},
      {"native spans kept", {span(U"Total", 0, false), span(U"Total", 0, false)}, {0, 0}},
      {"a line key marks OCR text", {line_key_only, span(U"Total", 5)}, {0}},
      {"a span without a valid box is kept", {span(U"Total", 0), no_box}, {0, 5}},
      {"first occurrence survives a chain", {span(U"Total", 0), span(U"Total", 30), span(U"Total", 60)},
       {0, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TextSpan> spans = c.spans;
    OcrSpanDuplicates::remove_colocated_duplicate_ocr_spans(spans);
    std::vector<float> lefts;
    for (const TextSpan& s : spans) lefts.push_back(s.chars.front().box.left);
    EXPECT_EQ(lefts, c.kept_lefts);
  }
}

}  // namespace
}  // namespace morvent::utils::ocr_span_duplicates
