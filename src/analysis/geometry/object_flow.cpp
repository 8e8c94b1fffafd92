/*
 * Settles whether merged text reads horizontally or vertically and orders spans and lines to
 * match. Spans vote with an orientation and lines with their horizontal flag; both votes end in
 * one count comparison, which falls back on the shape of the united boxes when it is level. The
 * line comparison and the span sort take the direction as an argument and do not work it out
 * themselves.
 */
#include "analysis/geometry/object_flow.h"

#include "analysis/utils/tolerant_sort.h"
#include "model/line_geometry.h"
#include "model/text_orientation.h"

namespace morvent::utils {
namespace {

using nimbel::common::Orientation;

Orientation box_orientation(const nimbel::common::Rect& box) {
  return TextOrientation::cal_text_line_orientation_by_rect(box, TextOrientation::kHorizontalRatio,
                                                            TextOrientation::kVerticalRatio);
}

// A tie between horizontal and vertical members goes to the union box: horizontal unless it
// is at least kMinDecidingSide on both sides and clearly tall.
bool union_box_reads_horizontally(const nimbel::common::Rect& united) {
  const float min_side = TextOrientation::kMinDecidingSide;
  if (!united.valid() || united.width() < min_side || united.height() < min_side) return true;
  // With a ratio of 0.625, a box 50 wide and 100 tall gives 0.5 and reads vertically, while 70 by
  // 100 gives 0.7 and reads horizontally.
  return united.width() / united.height() > TextOrientation::kVerticalRatio;
}

bool decide_by_counts(int horizontal, int vertical, const nimbel::common::Rect& united) {
  if (horizontal != vertical) return horizontal > vertical;
  return union_box_reads_horizontally(united);
}

}  // namespace

Orientation resolve_span_orientation_for_object_merge(const nimbel::common::TextSpan& span) {
  if (span.orientation != Orientation::kUnset) return span.orientation;
  return box_orientation(span.rect);
}

bool resolve_line_is_horizon_for_object_merge(const std::vector<nimbel::common::TextSpan>& spans) {
  int horizontal = 0;
  int vertical = 0;
  nimbel::common::Rect united;
  for (const nimbel::common::TextSpan& span : spans) {
    // A span that resolves to neither direction votes for neither side, but its box still widens
    // the union that settles a tie.
    const Orientation orientation = resolve_span_orientation_for_object_merge(span);
    horizontal += orientation == Orientation::kHorizontal ? 1 : 0;
    vertical += orientation == Orientation::kVertical ? 1 : 0;
    united.union_rect(span.rect, false);
  }
  return decide_by_counts(horizontal, vertical, united);
}

bool resolve_object_is_horizon_for_object_merge(
    const std::vector<nimbel::common::TextLine>& lines) {
  int horizontal = 0;
  int other = 0;
  nimbel::common::Rect united;
  for (const nimbel::common::TextLine& line : lines) {
    // Lines without spans neither vote nor stretch the union box.
    if (line.spans.empty()) continue;
    (line.horizontal ? horizontal : other) += 1;
    united.union_rect(line.rect, false);
  }
  return decide_by_counts(horizontal, other, united);
}

bool line_less_for_object_merge(const nimbel::common::TextLine& a,
                                const nimbel::common::TextLine& b, bool horizontal) {
  if (horizontal) {
    if (LineGeometry::is_same_line(a.rect, b.rect, true)) return a.rect.left < b.rect.left;
    return a.rect.top < b.rect.top;
  }
  if (LineGeometry::is_same_line(a.rect, b.rect, false)) return a.rect.top < b.rect.top;
  // The larger left edge comes first, so columns run right to left.
  return a.rect.left > b.rect.left;
}

void sort_spans(std::vector<nimbel::common::TextSpan>& spans, bool horizontal) {
  // Matching within a tolerance is not transitive: a can share a line with b, and b with c, while
  // a and c do not. std::sort requires a consistent ordering, so it must not replace this call.
  tolerant_sort(spans.begin(), spans.end(),
                [horizontal](const nimbel::common::TextSpan& a, const nimbel::common::TextSpan& b) {
                  if (LineGeometry::is_same_line(a.rect, b.rect, horizontal)) {
                    return horizontal ? a.rect.left < b.rect.left : a.rect.top < b.rect.top;
                  }
                  // Columns run left to right here, the reverse of line_less_for_object_merge, so
                  // the two orders are not interchangeable for vertical text.
                  return horizontal ? a.rect.top < b.rect.top : a.rect.left < b.rect.left;
                });
}

}  // namespace morvent::utils
