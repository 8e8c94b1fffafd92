/*
 * Small measures and compatibility tests on text spans: rotation, font size, extent per character,
 * gaps and medians. Sizes and counts come from a chain of fallbacks, so a span with an unset style
 * or count still yields a number. The tests differ in how they treat missing values: extents and
 * orientations that are unset count as compatible, while the font-size rule expects usable sizes.
 * Spans are only read; the in-place median alone changes its input.
 */
#include "model/span_measures.h"

#include <algorithm>
#include <cmath>

#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

// 32-bit values of 2 pi and pi (the fold works on floats).
constexpr float kFullTurn = 6.283185f;
constexpr float kHalfTurn = 3.1415925f;
// Below this size the font-size rule allows kSmallSizeSlack points of difference, above it
// kLargeSizeSlack.
constexpr float kSmallFontSize = 6.0f;
constexpr float kSmallSizeSlack = 1.0f;
constexpr float kLargeSizeSlack = 10.0f;

}  // namespace

bool has_nonzero_rotation(const nimbel::common::TextSpan& span) {
  return std::fabs(span.rotation) > kRotationTolerance;
}

float normalized_rotation_delta(float a, float b) {
  // Rotations of 3.1 and -3.1 differ by 6.2, which is past the half turn and folds to about 0.083.
  const float delta = std::fmod(std::fabs(a - b), kFullTurn);
  return delta > kHalfTurn ? kFullTurn - delta : delta;
}

float effective_span_font_size(const nimbel::common::TextSpan& span) {
  if (is_positive_finite(span.style.font_size)) return span.style.font_size;
  if (is_positive_finite(span.max_font_value)) return span.max_font_value;
  if (span.rect.valid()) return span.rect.height();
  return 0.0f;
}

float max_effective_font_size(std::span<const nimbel::common::TextSpan> spans,
                              const nimbel::common::Rect& group_box) {
  float largest = 0.0f;
  for (const nimbel::common::TextSpan& span : spans) {
    largest = std::max(largest, effective_span_font_size(span));
  }
  // Zero is left when there are no spans or none has a usable size.
  if (!is_positive_finite(largest) && group_box.valid()) return group_box.height();
  return largest;
}

bool font_size_rule_holds(float a, float b) {
  const float difference = std::fabs(a - b);
  const float smaller = std::min(a, b);
  // Dividing by the smaller size is why both must be positive. Sizes 5 and 6.5 pass here (0.3) but
  // fail the 1 point limit below; 30 and 41 pass here but fail the 10 point limit.
  if (difference / smaller > 0.5f) return false;
  return difference <= (smaller < kSmallFontSize ? kSmallSizeSlack : kLargeSizeSlack);
}

bool positive_extents_are_compatible(float a, float b) {
  if (!is_positive_finite(a) || !is_positive_finite(b)) return true;
  // The limit is inclusive: 10 and 15 are compatible, 10 and 16 are not.
  return std::min(a, b) * 0.5f >= std::fabs(a - b);
}

int span_char_count(const nimbel::common::TextSpan& span) {
  return span.char_count > 0 ? span.char_count : static_cast<int>(span.chars.size());
}

float average_char_extent(const nimbel::common::TextSpan& span, bool horizontal) {
  const float extent = horizontal ? span.rect.width() : span.rect.height();
  const int count = span_char_count(span);
  return count > 0 ? extent / static_cast<float>(count) : extent;
}

float span_gap_on_axis(const nimbel::common::TextSpan& a, const nimbel::common::TextSpan& b,
                       bool horizontal) {
  if (horizontal) {
    const nimbel::common::Rect& first = b.rect.left < a.rect.left ? b.rect : a.rect;
    // With a spanning 0 to 100 and b 20 to 30, the gap is 20 - 100 = -80, so a contained span
    // gives a large negative value.
    return std::max(a.rect.left, b.rect.left) - first.right;
  }
  const bool b_is_upper = b.rect.top < a.rect.top;
  const nimbel::common::Rect& upper = b_is_upper ? b.rect : a.rect;
  const nimbel::common::Rect& lower = b_is_upper ? a.rect : b.rect;
  return lower.top - upper.bottom;
}

// Works on its own copy, so the caller's order survives.
float median_value(std::vector<float> values) { return median_in_place(values); }

float median_in_place(std::span<float> values) {
  // NaN breaks the ordering nth_element relies on.
  const auto end = std::remove_if(values.begin(), values.end(), [](float value) { return std::isnan(value); });
  if (end == values.begin()) return 0.0f;
  // An even count is not averaged: 1, 2, 3, 4 gives 3.
  const auto middle = values.begin() + (end - values.begin()) / 2;
  std::nth_element(values.begin(), middle, end);
  return *middle;
}

bool has_ocr_layout_provenance(const nimbel::common::TextSpan& span) {
  return span.is_ocr || span.source_font != nullptr || span.source_line_id != 0;
}

bool orientations_conflict(nimbel::common::Orientation a, nimbel::common::Orientation b) {
  return a != nimbel::common::Orientation::kUnset && b != nimbel::common::Orientation::kUnset &&
         a != b;
}

}  // namespace morvent::utils
