#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// One visual row of a span being split into rows.
struct SpanVisualRow {
  std::vector<nimbel::common::Char> chars;
  nimbel::common::Rect bounds;  // union of the valid glyph boxes added
  float axis_sum = 0.0f;
  int axis_count = 0;
  int visible_count = 0;
};

// Glyph centres of one row lie within max(0.65 height, 3) of each other.
float visual_row_tolerance(float height);

// The pen y when `use_baseline`, else the glyph-box centre y.
float char_row_axis_y(const nimbel::common::Char& c, bool use_baseline);
// Not OCR, at least one visible character, and every one of them has a finite pen y.
bool span_supports_baseline_rows(const nimbel::common::TextSpan& span,
                                 const std::vector<const nimbel::common::Char*>& visible);
// Counts the character into the row's bounds, axis and visible count (not into its chars).
void count_char_in_visual_row(SpanVisualRow& row, const nimbel::common::Char& c, bool use_baseline);
// The mean axis of the row, else the centre of its bounds, else 0.
float visual_row_centre(const SpanVisualRow& row);
// The row whose centre is nearest to the character's axis (first on ties); 0 for a character
// without a usable axis; -1 without rows.
int find_nearest_visual_row(const std::vector<SpanVisualRow>& rows, const nimbel::common::Char& c,
                            bool use_baseline);
// Two rows of at least two visible characters each whose centres lie at least
// max(0.65 H, 3) apart and whose bounds overlap by less than 0.35 of the lower height.
bool rows_are_separate_visual_lines(const SpanVisualRow& a, const SpanVisualRow& b,
                                    float median_glyph_height);

// The pieces of an unrotated span whose glyphs stand on two or more visual rows, top row
// first; empty when the span is not cut. Vertical spans are cut only into rows that each come
// from their own source text object; their pieces become horizontal.
std::vector<nimbel::common::TextSpan> split_span_by_internal_visual_rows(
    const nimbel::common::TextSpan& span);

}  // namespace morvent::utils
