#pragma once

#include <span>
#include <vector>

#include "model/enums.h"
#include "model/layout_chars.h"
#include "model/rotation_tolerance.h"
#include "model/text_model.h"

namespace morvent::utils {

using nimbel::common::kRotationTolerance;

// |rotation| > kRotationTolerance.
bool has_nonzero_rotation(const nimbel::common::TextSpan& span);
// Angular distance of two rotations, folded into 0..pi.
float normalized_rotation_delta(float a, float b);

// The style's font size when positive and finite, else the fallback size, else the box
// height of a valid box, else 0.
float effective_span_font_size(const nimbel::common::TextSpan& span);
// The largest effective font size of the spans; the group box height when that is not
// positive and finite and the box is valid.
float max_effective_font_size(std::span<const nimbel::common::TextSpan> spans,
                              const nimbel::common::Rect& group_box);
// The font-size rule for two positive finite sizes: they differ by at most half the smaller
// one, and by at most 1 pt below 6 pt or 10 pt from 6 pt on.
bool font_size_rule_holds(float a, float b);
// Heights differing by at most half the smaller one; anything not positive and finite passes.
bool positive_extents_are_compatible(float a, float b);

// Ascent minus descent of the glyph when positive and finite, else 0. Asked for every glyph in
// some passes, hence inline.
inline float char_metric_extent(const nimbel::common::Char& c) {
  const float extent = c.ascent - c.descent;
  return is_positive_finite(extent) ? extent : 0.0f;
}
// The span's character count field when positive, else the number of its characters.
int span_char_count(const nimbel::common::TextSpan& span);
// Width (or height) per character; the whole extent for a span without characters.
float average_char_extent(const nimbel::common::TextSpan& span, bool horizontal);
// Horizontal: the gap from the right edge of the span that starts first (a on ties) to the
// other's left. Vertical: from the upper span's bottom (a unless b is higher) to the other's
// top. Negative when they overlap.
float span_gap_on_axis(const nimbel::common::TextSpan& a, const nimbel::common::TextSpan& b,
                       bool horizontal);
// The upper median (index n/2 in order) of the values that are not NaN; 0 for none.
float median_value(std::vector<float> values);
// The same, reordering the values where they lie.
float median_in_place(std::span<float> values);

// The OCR flag, or a span carrying an OCR source-line key.
bool has_ocr_layout_provenance(const nimbel::common::TextSpan& span);
// Both set and different.
bool orientations_conflict(nimbel::common::Orientation a, nimbel::common::Orientation b);

}  // namespace morvent::utils
