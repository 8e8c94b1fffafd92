/*
 * Detects text printed over other text by comparing pen origins along x. The pen-stream test
 * decides; the two OverprintTests methods first discard pairs whose boxes are invalid or lie apart
 * horizontally.
 */
#include "analysis/geometry/overprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

bool has_pen_x(const nimbel::common::Char& c) {
  return !is_layout_whitespace(c.code_point) && std::isfinite(c.origin.x);
}

bool overlap_horizontally(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  return a.right > b.left && a.left < b.right;
}

}  // namespace

bool pen_origin_falls_inside_pen_stream(const nimbel::common::TextSpan& stream,
                                        const nimbel::common::TextSpan& probe) {
  float low = std::numeric_limits<float>::infinity();
  float high = -std::numeric_limits<float>::infinity();
  int pens = 0;
  for (const nimbel::common::Char& c : stream.chars) {
    if (!has_pen_x(c)) continue;
    low = std::min(low, c.origin.x);
    high = std::max(high, c.origin.x);
    ++pens;
  }
  // A single pen, or several at one x, leaves no interior to fall into.
  if (pens < 2 || high <= low) return false;
  return std::any_of(probe.chars.begin(), probe.chars.end(), [low, high](const auto& c) {
    // With stream pens from 10 to 30, a probe pen at 15 counts, but one at exactly 10 or 30 does
    // not.
    return has_pen_x(c) && c.origin.x > low && c.origin.x < high;
  });
}

bool OverprintTests::spans_overprint(const nimbel::common::TextSpan& a,
                                     const nimbel::common::TextSpan& b) {
  if (!a.rect.valid() || !b.rect.valid() || !overlap_horizontally(a.rect, b.rect)) return false;
  // Both ways are needed: pens at 10 and 50 enclose pens at 20 and 30, but not the reverse.
  return pen_origin_falls_inside_pen_stream(a, b) || pen_origin_falls_inside_pen_stream(b, a);
}

bool OverprintTests::span_is_row_overprint(const nimbel::common::TextLine& line,
                                           const nimbel::common::TextSpan& span) {
  if (line.spans.empty() || !span.rect.valid()) return false;
  return std::any_of(line.spans.begin(), line.spans.end(), [&span](const auto& other) {
    // Only the given span is the probe. Passing a copy would compare it with its own original, as
    // identity is by address.
    return &other != &span && other.rect.valid() && overlap_horizontally(other.rect, span.rect) &&
           pen_origin_falls_inside_pen_stream(other, span);
  });
}

}  // namespace morvent::utils
