/*
 * Decides from boxes, rotation and font sizes whether two spans form a base text and its script,
 * whichever order they come in. The font-size check builds on this, so a script pair is accepted
 * before the ordinary size rule is tried.
 */
#include "analysis/geometry/inline_script.h"

#include <algorithm>
#include <cmath>

#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

// Least horizontal gap an inline script may keep from its base text, in points.
constexpr float kMinScriptGap = 1.0f;

bool can_pair_as_script(const nimbel::common::TextSpan& a, const nimbel::common::TextSpan& b) {
  using nimbel::common::Orientation;
  return a.rect.valid() && b.rect.valid() && a.orientation != Orientation::kVertical &&
         b.orientation != Orientation::kVertical &&
         std::fabs(a.rotation - b.rotation) <= kRotationTolerance;
}

// Meaningful only for boxes that are apart; the caller has already returned for touching or
// overlapping ones.
float horizontal_gap(const nimbel::common::Rect& smaller, const nimbel::common::Rect& larger) {
  return smaller.right < larger.left ? larger.left - smaller.right : smaller.left - larger.right;
}

}  // namespace

bool spans_have_inline_script_relationship(const nimbel::common::TextSpan& a,
                                           const nimbel::common::TextSpan& b) {
  if (!can_pair_as_script(a, b)) return false;
  const bool a_is_smaller = a.style.font_size <= b.style.font_size;
  const nimbel::common::TextSpan& smaller = a_is_smaller ? a : b;
  const nimbel::common::TextSpan& larger = a_is_smaller ? b : a;
  // Equal sizes give no script, and the negated form also rejects NaN sizes.
  if (!(smaller.style.font_size > 0.0f && larger.style.font_size > 0.0f &&
        smaller.style.font_size < larger.style.font_size)) {
    return false;
  }
  const nimbel::common::Rect& s = smaller.rect;
  const nimbel::common::Rect& l = larger.rect;
  // Boxes that merely touch vertically do not count as overlapping.
  if (std::min(s.bottom, l.bottom) - std::max(s.top, l.top) <= 0.0f) return false;
  if (s.right >= l.left && l.right >= s.left) return true;
  // Average width per character: 60 pt over 10 characters allows a 6 pt gap. An empty span counts
  // as one character, avoiding a division by zero.
  const float larger_pitch = l.width() / static_cast<float>(std::max(1, span_char_count(larger)));
  return horizontal_gap(s, l) <= std::max(kMinScriptGap, larger_pitch);
}

bool font_sizes_are_compatible(const nimbel::common::TextSpan& a,
                               const nimbel::common::TextSpan& b) {
  if (!is_positive_finite(a.style.font_size) || !is_positive_finite(b.style.font_size)) {
    return true;
  }
  return spans_have_inline_script_relationship(a, b) ||
         font_size_rule_holds(a.style.font_size, b.style.font_size);
}

}  // namespace morvent::utils
