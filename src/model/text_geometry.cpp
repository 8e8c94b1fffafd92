/*
 * Decides whether two boxes share a row or column and whether a line runs horizontally, from box
 * extents, rotations and span orientations. resolve_line_is_horizon goes through its evidence in a
 * fixed order and returns at the first that decides. aspect_direction serves it twice, for single
 * spans and for the whole line box.
 */
#include "model/text_geometry.h"

#include <cmath>

namespace nimbel::common::text_geometry {

namespace {

// Fraction of the larger cross extent below which two centres count as one row or column.
constexpr float kSameLineCentreRatio = 0.55f;

// Cross-axis overlap: positive for two valid boxes, touching allowed when either is invalid.
bool overlaps_across(float a_start, float a_end, float b_start, float b_end, bool both_valid) {
  if (both_valid) {
    return !(b_start >= a_end || a_start >= b_end);
  }
  return !(b_start > a_end || a_start > b_end);
}

}  // namespace

// A NaN or infinite rotation counts as not rotated.
bool is_rotated(float rotation) { return std::isfinite(rotation) && std::fabs(rotation) > kRotationTolerance; }

Direction aspect_direction(const Rect& box) {
  if (!box.valid() || !(box.width() > 0.0f) || !(box.height() > 0.0f)) {
    return Direction::kUndecided;
  }
  // A 32 by 20 box gives 1.6 and is horizontal, 20 by 32 gives 0.625 and is vertical; ratios
  // between the two stay undecided.
  const float aspect = box.width() / box.height();
  if (aspect >= kHorizontalAspect) {
    return Direction::kHorizontal;
  }
  if (aspect <= kVerticalAspect) {
    return Direction::kVertical;
  }
  return Direction::kUndecided;
}

bool is_same_line(const Rect& a, const Rect& b, bool horizontal) {
  const bool both_valid = a.valid() && b.valid();
  const float a_start = horizontal ? a.top : a.left;
  const float a_end = horizontal ? a.bottom : a.right;
  const float b_start = horizontal ? b.top : b.left;
  const float b_end = horizontal ? b.bottom : b.right;
  if (!overlaps_across(a_start, a_end, b_start, b_end, both_valid)) {
    return false;
  }
  // Extents 0 to 10 and 4 to 14 have centres 4 apart, under 0.55 x 10 = 5.5, and match; 0 to 10
  // and 6 to 16 overlap too, but their centres are 6 apart.
  const float larger_extent = std::max(a_end - a_start, b_end - b_start);
  const float centre_distance = std::fabs((a_start + a_end) * 0.5f - (b_start + b_end) * 0.5f);
  return kSameLineCentreRatio * larger_extent > centre_distance;
}

bool resolve_line_is_horizon(const TextLine& line) {
  if (is_rotated(line.rotation)) {
    return true;
  }
  if (!line.spans.empty()) {
    std::size_t rotated = 0;
    for (const TextSpan& span : line.spans) {
      rotated += is_rotated(span.rotation) ? 1 : 0;
    }
    // Half is enough: one rotated span of two decides, one of three does not.
    if (rotated >= 1 && rotated * 2 >= line.spans.size()) {
      return true;
    }
  }
  int horizontal_votes = 0;
  int vertical_votes = 0;
  for (const TextSpan& span : line.spans) {
    // Only an unset orientation falls back to the span's shape; any further value casts no vote.
    Direction vote = Direction::kUndecided;
    if (span.orientation == Orientation::kHorizontal) {
      vote = Direction::kHorizontal;
    } else if (span.orientation == Orientation::kVertical) {
      vote = Direction::kVertical;
    } else if (span.orientation == Orientation::kUnset) {
      vote = aspect_direction(span.rect);
    }
    horizontal_votes += vote == Direction::kHorizontal ? 1 : 0;
    vertical_votes += vote == Direction::kVertical ? 1 : 0;
  }
  // A tie, or no votes at all, falls through to the line's own box.
  if (horizontal_votes != vertical_votes) {
    return horizontal_votes > vertical_votes;
  }
  switch (aspect_direction(line.rect)) {
    case Direction::kHorizontal:
      return true;
    case Direction::kVertical:
      return false;
    case Direction::kUndecided:
      break;
  }
  return line.horizontal;
}

}  // namespace nimbel::common::text_geometry
