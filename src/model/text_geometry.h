#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <vector>

#include "model/rotation_tolerance.h"
#include "model/text_model.h"

// Geometric tests shared by the span, line and text-object operations.
namespace nimbel::common::text_geometry {

// Aspect (width / height) at or above which a box reads as horizontal, and at or below which
// it reads as vertical.
inline constexpr float kHorizontalAspect = 1.6f;
inline constexpr float kVerticalAspect = 0.625f;

enum class Direction { kUndecided, kHorizontal, kVertical };

bool is_rotated(float rotation);

// Direction by the aspect of a valid box with positive extents; undecided otherwise.
Direction aspect_direction(const Rect& box);

// At least half of the lines that hold spans run vertically (false without such a line).
inline bool holds_mostly_vertical_lines(const std::vector<TextLine>& lines) {
  std::size_t with_spans = 0;
  std::size_t vertical = 0;
  for (const TextLine& line : lines) {
    if (line.spans.empty()) continue;
    ++with_spans;
    if (!line.horizontal) ++vertical;
  }
  return with_spans > 0 && 2 * vertical >= with_spans;
}

// Left edge of the box for a space, the origin's x otherwise.
inline float horizontal_key(const Char& glyph) { return glyph.code_point == 0x20 ? glyph.box.left : glyph.origin.x; }

// Sort key with a total order: NaN sorts after every number, so sorting by it is a strict weak
// ordering whatever the geometry holds.
inline float sort_key(float value) {
  return std::isnan(value) ? std::numeric_limits<float>::infinity() : value;
}

// Folds union_rect(box, false) over boxes, starting from the zero box.
template <typename Range, typename BoxOf>
Rect union_of_boxes(const Range& items, BoxOf box_of) {
  Rect result;
  for (const auto& item : items) {
    result.union_rect(box_of(item), false);
  }
  return result;
}

// Whether two boxes sit on one row (horizontal) or in one column (vertical): overlap on the
// cross axis and centres closer than 0.55 times the larger cross extent.
bool is_same_line(const Rect& a, const Rect& b, bool horizontal);

// Direction of a line: rotation, then rotated spans, then the spans' vote, then the line's own
// aspect, else its current value.
bool resolve_line_is_horizon(const TextLine& line);

// Indices 0..count-1 ordered by key(i), ties kept in index order.
template <typename Key>
std::vector<std::size_t> order_by_key(std::size_t count, Key key) {
  std::vector<float> keys(count);
  for (std::size_t i = 0; i < count; ++i) {
    keys[i] = sort_key(key(i));
  }
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return order;
}

// Orders `order` by primary key; items whose primary keys chain within `tolerance` of their
// neighbour form one run, ordered inside by secondary key. This is the strict weak ordering
// that stands in for "by primary key unless the two are within tolerance, then by secondary".
template <typename Primary, typename Secondary>
void order_with_tolerance(std::vector<std::size_t>& order, Primary primary, Secondary secondary,
                          float tolerance) {
  std::stable_sort(order.begin(), order.end(), [&primary](std::size_t a, std::size_t b) {
    return sort_key(primary(a)) < sort_key(primary(b));
  });
  auto run_begin = order.begin();
  while (run_begin != order.end()) {
    auto run_end = std::next(run_begin);
    while (run_end != order.end() &&
           sort_key(primary(*run_end)) - sort_key(primary(*std::prev(run_end))) < tolerance) {
      ++run_end;
    }
    std::stable_sort(run_begin, run_end, [&secondary](std::size_t a, std::size_t b) {
      return sort_key(secondary(a)) < sort_key(secondary(b));
    });
    run_begin = run_end;
  }
}

inline bool is_identity_order(const std::vector<std::size_t>& order, std::size_t size) {
  if (order.size() != size) return false;
  for (std::size_t i = 0; i < size; ++i) {
    if (order[i] != i) return false;
  }
  return true;
}

// Moves the elements of items into the order given by a permutation of their indices. The
// vector ends with no spare capacity; items already in that order move only to drop it.
template <typename T>
void apply_order(std::vector<T>& items, const std::vector<std::size_t>& order) {
  if (is_identity_order(order, items.size())) {
    items.shrink_to_fit();
    return;
  }
  std::vector<T> reordered;
  reordered.reserve(items.size());
  for (std::size_t index : order) {
    reordered.push_back(std::move(items[index]));
  }
  items = std::move(reordered);
}

}  // namespace nimbel::common::text_geometry
