/*
 * Tests whether spans or groups of spans sit on one horizontal visual row. Boxes are compared
 * first; then each side is reduced to an axis y, a baseline flag, a size and a box height, and the
 * two axes are compared under a tolerance that grows with text size. The OCR test for DOCX builds
 * on the span test and adds size and height checks.
 */
#include "analysis/geometry/visual_rows.h"

#include <algorithm>
#include <cmath>

#include "analysis/geometry/inline_script.h"
#include "analysis/geometry/span_baseline.h"
#include "model/layout_chars.h"
#include "model/line_geometry.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

// Where one side of a row test sits: its axis y, whether that is a baseline, its text size
// and its box height (the size used when no font size is known).
struct RowSide {
  float y = 0.0f;
  bool baseline = false;
  float size = 0.0f;
  float box_height = 0.0f;
};

bool span_row_side(const nimbel::common::TextSpan& span, RowSide* side) {
  // An OCR span yields no baseline, so its side carries the box centre and the comparison uses the
  // tolerance for centres.
  if (!get_span_axis_y(span, &side->y, &side->baseline)) return false;
  side->size = effective_span_font_size(span);
  side->box_height = span.rect.height();
  return true;
}

bool group_row_side(std::span<const nimbel::common::TextSpan> spans,
                    const nimbel::common::Rect& box, RowSide* side) {
  if (!get_spans_axis_y(spans, box, &side->y, &side->baseline)) return false;
  // The axis is a median over the group but the size is its largest, so one large span widens the
  // tolerance for the whole group.
  side->size = max_effective_font_size(spans, box);
  side->box_height = box.height();
  return true;
}

bool sides_share_row(const RowSide& a, const RowSide& b) {
  float size = std::max(a.size, b.size);
  // Heights step in only when neither side gives a usable size. Sizes of 0 with heights 12 and 14
  // give 14, hence a tolerance of 11.2 between baselines and 9.1 otherwise.
  if (!is_positive_finite(size)) size = std::max(a.box_height, b.box_height);
  return visual_axis_y_is_close(a.y, a.baseline, b.y, b.baseline, size);
}

// Requiring valid boxes also means that the axis lookups that follow can always fall back to a box
// centre.
bool boxes_share_line(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  return a.valid() && b.valid() && LineGeometry::is_same_line(a, b, true);
}

bool overlap_or_touch_horizontally(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  // A shared edge counts as touching: 10 to 20 and 20 to 25 pass.
  return a.right >= b.left && b.right >= a.left;
}

}  // namespace

bool visual_axis_y_is_close(float y1, bool baseline1, float y2, bool baseline2, float size) {
  // At size 10 the tolerances are 8 and 6.5. At size 3 the floors apply and the order flips, 2.5
  // between baselines and 3 otherwise. A NaN size or y makes the comparison false.
  const float tolerance = baseline1 && baseline2 ? std::max(0.8f * size, 2.5f)
                                                 : std::max(0.65f * size, 3.0f);
  return tolerance >= std::fabs(y1 - y2);
}

bool is_same_horizontal_visual_row(const nimbel::common::TextSpan& a,
                                   const nimbel::common::TextSpan& b) {
  if (!boxes_share_line(a.rect, b.rect)) return false;
  RowSide side_a;
  RowSide side_b;
  return span_row_side(a, &side_a) && span_row_side(b, &side_b) && sides_share_row(side_a, side_b);
}

bool is_same_horizontal_visual_row(const std::vector<nimbel::common::TextSpan>& spans_a,
                                   const nimbel::common::Rect& box_a,
                                   const std::vector<nimbel::common::TextSpan>& spans_b,
                                   const nimbel::common::Rect& box_b) {
  if (!boxes_share_line(box_a, box_b)) return false;
  RowSide side_a;
  RowSide side_b;
  return group_row_side(spans_a, box_a, &side_a) && group_row_side(spans_b, box_b, &side_b) &&
         sides_share_row(side_a, side_b);
}

bool is_same_horizontal_visual_row(std::span<const nimbel::common::TextSpan> spans,
                                   const nimbel::common::Rect& group_box,
                                   const nimbel::common::TextSpan& span) {
  if (!boxes_share_line(group_box, span.rect)) return false;
  RowSide group_side;
  RowSide span_side;
  return group_row_side(spans, group_box, &group_side) && span_row_side(span, &span_side) &&
         sides_share_row(group_side, span_side);
}

bool docx_ocr_spans_can_share_visual_row(const nimbel::common::TextSpan& a,
                                         const nimbel::common::TextSpan& b) {
  if (!has_ocr_layout_provenance(a) || !has_ocr_layout_provenance(b) ||
      !is_same_horizontal_visual_row(a, b)) {
    return false;
  }
  const bool inline_script = spans_have_inline_script_relationship(a, b);
  // Stands before the size and height checks because a script is normally smaller than its base
  // and could fail them.
  if (inline_script && overlap_or_touch_horizontally(a.rect, b.rect)) return true;
  if (is_positive_finite(a.style.font_size) && is_positive_finite(b.style.font_size) &&
      !inline_script && !font_size_rule_holds(a.style.font_size, b.style.font_size)) {
    return false;
  }
  // Also decides for pairs with an unknown size and for scripts that stand apart from their base,
  // which skip the size rule above but must still agree in height.
  return positive_extents_are_compatible(a.rect.height(), b.rect.height());
}

}  // namespace morvent::utils
