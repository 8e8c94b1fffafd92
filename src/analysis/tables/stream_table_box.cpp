/*
 * Finds the page area of a table without a full frame by starting from its words and letting long
 * ruling lines push the edges outwards. Horizontal lines are handled first, because the height
 * they add raises the length a vertical line must have. The lines are read in the entry box's
 * frame and rewritten once the final origin is known.
 */
#include "analysis/tables/stream_table_box.h"

#include <algorithm>

namespace veltable::detail {
namespace {

using nimbel::common::Line;
using nimbel::common::Rect;

// Lines shorter than this, or than this share of the words' extent, do not move the box.
constexpr float kMinLineLength = 30.0f;
constexpr float kMinLineShare = 0.2f;

// The line must lie within one single word box, give or take a point; a line running under two
// words is not caught here.
bool inside_some_word(const std::vector<Rect>& boxes, float across, float from, float to, bool horizontal) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) {
    if (horizontal) return b.top - 1.0f <= across && across <= b.bottom + 1.0f && b.left - 1.0f <= from && to <= b.right + 1.0f;
    return b.left - 1.0f <= across && across <= b.right + 1.0f && b.top - 1.0f <= from && to <= b.bottom + 1.0f;
  });
}

void shift(std::vector<Line>& lines, float dx, float dy) {
  for (Line& l : lines) l = {l.x1 + dx, l.y1 + dy, l.x2 + dx, l.y2 + dy};
}

}  // namespace

Rect stream_table_box(const Rect& rect, int width, int height, const std::vector<Rect>& boxes,
                      std::vector<Line>& horizontal, std::vector<Line>& vertical) {
  // The word boxes must not be empty, as the first one seeds the union.
  Rect u = boxes.front();
  for (const Rect& b : boxes) u.union_rect(b, false);
  float top_min = u.top;
  float bottom_max = u.bottom;
  // Words 400 points wide demand lines of at least 80; words 100 wide fall back to 30.
  const float th = std::max(kMinLineLength, kMinLineShare * (u.right - u.left));
  for (const Line& l : horizontal) {
    const float xa = std::min(l.x1, l.x2) + rect.left;
    const float xb = std::max(l.x1, l.x2) + rect.left;
    const float y = l.y1 + rect.top;
    if (xb - xa < th || inside_some_word(boxes, y, xa, xb, true)) continue;
    u.left = std::min(u.left, xa);
    u.right = std::max(u.right, xb);
    top_min = std::min(top_min, y);
    bottom_max = std::max(bottom_max, y);
  }
  const float tv = std::max(kMinLineLength, kMinLineShare * (bottom_max - top_min));
  for (const Line& l : vertical) {
    const float ya = std::min(l.y1, l.y2) + rect.top;
    const float yb = std::max(l.y1, l.y2) + rect.top;
    const float x = l.x1 + rect.left;
    if (yb - ya < tv || inside_some_word(boxes, x, ya, yb, false)) continue;
    top_min = std::min(top_min, ya);
    bottom_max = std::max(bottom_max, yb);
    u.left = std::min(u.left, x);
    u.right = std::max(u.right, x);
  }
  const Rect box{std::max(rect.left, u.left), std::max(rect.top, top_min),
                 std::min(u.right, rect.left + static_cast<float>(width)),
                 std::min(bottom_max, rect.top + static_cast<float>(height))};
  // A line at crop x 15 with rect.left 50 lies at 65; if the box starts at 60, the shift of -10
  // puts it at 5. Moving just the right or bottom edge keeps the origin, so no shift is needed.
  if (box.left != rect.left || box.top != rect.top) {
    shift(horizontal, rect.left - box.left, rect.top - box.top);
    shift(vertical, rect.left - box.left, rect.top - box.top);
  }
  return box;
}

}  // namespace veltable::detail
