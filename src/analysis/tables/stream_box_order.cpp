/*
 * Orders boxes line by line and, within a line, from left to right, then joins neighbours on a
 * line that lie closer than a given gap.
 */
#include <algorithm>

#include "analysis/tables/stream_tokens.h"
#include "analysis/utils/tolerant_sort.h"

namespace veltable::detail {
namespace {

using nimbel::common::Rect;

// Boxes whose vertical gap reaches this lie on different lines.
constexpr float kLineGap = 3.0f;

// A gap of exactly 3 separates two valid boxes, but not a pair with an invalid one.
bool on_different_lines(const Rect& a, const Rect& b) {
  if (a.valid() && b.valid()) return a.bottom <= b.top - kLineGap || b.bottom <= a.top - kLineGap;
  return a.bottom < b.top - kLineGap || b.bottom < a.top - kLineGap;
}

}  // namespace

bool on_one_stream_line(const Rect& a, const Rect& b) { return !on_different_lines(a, b); }

// Sharing a line is not transitive, so this is no strict weak order and std::sort must not be
// given it.
bool stream_reading_less(const Rect& a, const Rect& b) {
  return on_different_lines(a, b) ? a.top < b.top : a.left < b.left;
}

std::vector<Rect> line_merged(std::vector<Rect> boxes, float gap) {
  morvent::utils::tolerant_sort(boxes.begin(), boxes.end(), stream_reading_less);
  std::vector<Rect> merged;
  for (const Rect& box : boxes) {
    if (!merged.empty() && on_one_stream_line(merged.back(), box) && !(box.right <= merged.back().left - gap) &&
        !(box.left >= merged.back().right + gap)) {
      merged.back().union_rect(box, false);
    } else {
      merged.push_back(box);
    }
  }
  return merged;
}

}  // namespace veltable::detail
