#pragma once

#include <cstdint>

namespace nimbel::common {

// Page geometry: points as 32-bit floats, origin top-left, y growing downward.

struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

struct Line {
  float x1 = 0.0f;
  float y1 = 0.0f;
  float x2 = 0.0f;
  float y2 = 0.0f;
};

struct Color {
  int32_t r = 0;
  int32_t g = 0;
  int32_t b = 0;
  int32_t a = 255;

  friend bool operator==(const Color&, const Color&) = default;
};

// Minimum left/top of a valid rectangle everywhere in the model: rounding may push a box
// slightly below zero, while the -1 sentinel boxes of unset objects stay invalid.
inline constexpr float kValidRectMinimum = -1.0f;

struct Rect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  // Comparisons with NaN fail, so a box with a NaN side is never valid.
  bool valid(float min = kValidRectMinimum) const {
    return right > left && bottom > top && left >= min && top >= min;
  }

  bool is_zero() const { return left == 0.0f && top == 0.0f && right == 0.0f && bottom == 0.0f; }

  float width() const { return right - left; }
  float height() const { return bottom - top; }

  // Grows this box to cover other. Without force an invalid other is ignored and an invalid
  // (or all-zero) this box is replaced; with force only the all-zero box is replaced.
  void union_rect(const Rect& other, bool force);

  // Overlap with other widened by t. Between two valid boxes the overlap must be positive;
  // when either is invalid, touching counts.
  bool intersect(const Rect& other, float t) const;
  bool is_overlap_on_x(const Rect& other, float t) const;
  bool is_overlap_on_y(const Rect& other, float t) const;

  // Other lies inside this box, edges included; validity is not tested.
  bool contain_rect(const Rect& other) const;

  // The common part, or the zero box when the two do not intersect.
  Rect get_intersect_rect(const Rect& other) const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

inline void Rect::union_rect(const Rect& other, bool force) {
  if (!force && !other.valid()) {
    return;
  }
  if (is_zero() || (!force && !valid())) {
    *this = other;
    return;
  }
  left = other.left < left ? other.left : left;
  top = other.top < top ? other.top : top;
  right = other.right > right ? other.right : right;
  bottom = other.bottom > bottom ? other.bottom : bottom;
}

inline bool Rect::is_overlap_on_x(const Rect& other, float t) const {
  if (valid() && other.valid()) {
    return other.left - t < right && left < other.right + t;
  }
  return !(other.left - t > right || left > other.right + t);
}

inline bool Rect::is_overlap_on_y(const Rect& other, float t) const {
  if (valid() && other.valid()) {
    return top < other.bottom + t && other.top - t < bottom;
  }
  return !(other.top - t > bottom || top > other.bottom + t);
}

inline bool Rect::intersect(const Rect& other, float t) const {
  return is_overlap_on_x(other, t) && is_overlap_on_y(other, t);
}

inline bool Rect::contain_rect(const Rect& other) const {
  return left <= other.left && other.left <= right && top <= other.top && other.top <= bottom &&
         left <= other.right && other.right <= right && top <= other.bottom && other.bottom <= bottom;
}

inline Rect Rect::get_intersect_rect(const Rect& other) const {
  if (!intersect(other, 0.0f)) {
    return {};
  }
  return {left > other.left ? left : other.left, top > other.top ? top : other.top,
          right < other.right ? right : other.right, bottom < other.bottom ? bottom : other.bottom};
}

}  // namespace nimbel::common
