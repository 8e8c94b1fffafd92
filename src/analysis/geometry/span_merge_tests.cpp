/*
 * Decides whether two text spans continue each other and may be joined, through yes/no tests that
 * only read the spans and keep no state. The object flow test chooses an axis from orientations
 * and passes the pair to the axis test. On the horizontal axis, a pair with a rotated member goes
 * to the rotated test before any row is compared; otherwise row or column, rotation, size and gap
 * must all agree.
 */
#include "analysis/geometry/span_merge_tests.h"

#include <algorithm>

#include "analysis/geometry/inline_script.h"
#include "analysis/geometry/object_flow.h"
#include "analysis/geometry/rotated_projection.h"
#include "analysis/geometry/visual_rows.h"
#include "model/layout_chars.h"
#include "model/line_geometry.h"
#include "model/span_measures.h"
#include "model/text_orientation.h"

namespace morvent::utils {
namespace {

using nimbel::common::Orientation;
using nimbel::common::TextSpan;

// A zero, negative or non-finite size counts as unknown; the callers here then skip the size rule
// instead of rejecting the pair.
bool both_sizes_known(const TextSpan& a, const TextSpan& b) {
  return is_positive_finite(a.style.font_size) && is_positive_finite(b.style.font_size);
}

// Rotated spans: sizes within the rule unless one is an inline script of the other, then
// the test along their own axis.
bool should_merge_rotated_spans(const TextSpan& a, const TextSpan& b) {
  if (both_sizes_known(a, b) && !spans_have_inline_script_relationship(a, b) &&
      !font_size_rule_holds(a.style.font_size, b.style.font_size)) {
    return false;
  }
  return should_merge_rotated_horizontal_spans(a, b);
}

bool share_row_or_script(const TextSpan& a, const TextSpan& b) {
  return is_same_horizontal_visual_row(a, b) || spans_have_inline_script_relationship(a, b);
}

bool same_rotation(const TextSpan& a, const TextSpan& b) {
  return normalized_rotation_delta(a.rotation, b.rotation) <= kRotationTolerance;
}

bool gap_within_pitch(const TextSpan& a, const TextSpan& b, bool horizontal) {
  const float gap = span_gap_on_axis(a, b, horizontal);
  // The comparison is strict: with pitches 6 and 8 a gap of 7.9 passes and 8 fails, while pitches
  // 3 and 4 leave the floor of 5 as the limit.
  return gap < std::max({average_char_extent(a, horizontal), average_char_extent(b, horizontal),
                         SpanMergeTests::kMinMergeGap});
}

}  // namespace

bool SpanMergeTests::should_merge_spans(const TextSpan& a, const TextSpan& b) {
  if (has_nonzero_rotation(a) || has_nonzero_rotation(b)) return should_merge_rotated_spans(a, b);
  if (!share_row_or_script(a, b) || !same_rotation(a, b)) return false;
  if (both_sizes_known(a, b) && !font_size_rule_holds(a.style.font_size, b.style.font_size)) {
    return false;
  }
  return gap_within_pitch(a, b, true);
}

bool SpanMergeTests::has_inline_script_relationship(const TextSpan& a, const TextSpan& b) {
  return spans_have_inline_script_relationship(a, b);
}

bool should_merge_spans_on_axis(const TextSpan& a, const TextSpan& b, bool horizontal) {
  if (horizontal) {
    if (has_nonzero_rotation(a) || has_nonzero_rotation(b)) return should_merge_rotated_spans(a, b);
    if (!share_row_or_script(a, b)) return false;
  } else if (!LineGeometry::is_same_line(a.rect, b.rect, false)) {
    return false;
  }
  // On the vertical axis this is the only look at rotation, since the rotated test is reached from
  // the horizontal branch alone.
  return same_rotation(a, b) && font_sizes_are_compatible(a, b) &&
         gap_within_pitch(a, b, horizontal);
}

bool should_merge_spans_by_object_flow(const TextSpan& a, const TextSpan& b) {
  const Orientation oa = resolve_span_orientation_for_object_merge(a);
  const Orientation ob = resolve_span_orientation_for_object_merge(b);
  // Must come before the union fallback, which looks at box shape and would otherwise give a
  // conflicting pair another chance.
  if (orientations_conflict(oa, ob)) return false;
  const bool any_vertical = oa == Orientation::kVertical || ob == Orientation::kVertical;
  const bool any_horizontal = oa == Orientation::kHorizontal || ob == Orientation::kHorizontal;
  // A failed try on a known axis is not final: two horizontal spans that fail here can still pass
  // on the vertical axis below if their union box is tall enough.
  if (any_vertical && should_merge_spans_on_axis(a, b, false)) return true;
  if (any_horizontal && should_merge_spans_on_axis(a, b, true)) return true;
  nimbel::common::Rect united = a.rect;
  united.union_rect(b.rect, false);
  const bool vertical_union =
      TextOrientation::cal_text_line_orientation_by_rect(united, TextOrientation::kHorizontalRatio,
                                                         TextOrientation::kVerticalRatio) ==
      Orientation::kVertical;
  // Any result other than vertical, an undecided one included, tests the horizontal axis.
  return should_merge_spans_on_axis(a, b, !vertical_union);
}

}  // namespace morvent::utils
