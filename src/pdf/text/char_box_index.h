#pragma once

#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace morvent::base {

// Char boxes found by the area they lie in: boxes are kept in horizontal strips by their top and,
// within a strip, by their left edge, so an area visits only the boxes under its own columns.
class CharBoxIndex {
 public:
  // Room for `count` boxes.
  void reserve(std::size_t count) { entries_.reserve(count); }
  // Keeps box `index` (a box whose top or left edge is not a number can lie in no area and is
  // left out). Call sort() after the last.
  void add(int index, const nimbel::common::Rect& box) {
    if (!std::isnan(box.top) && !std::isnan(box.left)) entries_.push_back({key_of(strip_of(box.top), box.left), box.top, index});
  }
  void sort();

  // Into `indices`, ascending: the kept boxes whose top lies in [area.top, area.bottom] and whose
  // left edge lies in [area.left, area.right], for which `wanted(i)` holds.
  template <typename Wanted>
  void within_columns(const nimbel::common::Rect& area, const Wanted& wanted, std::vector<int>& indices) const;

 private:
  struct Entry {
    std::uint64_t key = 0;  // strip and left edge, see key_of
    float top = 0.0f;
    int index = 0;
  };

  static std::uint32_t strip_of(float top);
  // Orders (strip, left edge) as the pair orders: the strip in the high half, the left edge's
  // bits in the low half, turned so that they order as the floats do (−0 as +0).
  static std::uint64_t key_of(std::uint32_t strip, float left);
  static std::uint32_t strip_in(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
  std::vector<Entry>::const_iterator first_at(std::uint64_t key) const;

  std::vector<Entry> entries_;  // by key
};

template <typename Wanted>
void CharBoxIndex::within_columns(const nimbel::common::Rect& area, const Wanted& wanted,
                                  std::vector<int>& indices) const {
  indices.clear();
  if (!(area.top <= area.bottom) || !(area.left <= area.right)) return;
  const std::uint32_t last_strip = strip_of(area.bottom);
  std::uint32_t strip = strip_of(area.top);
  while (true) {
    auto it = first_at(key_of(strip, area.left));
    const std::uint64_t last_key = key_of(strip, area.right);
    for (; it != entries_.end() && it->key <= last_key; ++it) {
      if (it->top >= area.top && it->top <= area.bottom && wanted(it->index)) indices.push_back(it->index);
    }
    if (it == entries_.end()) break;
    strip = std::max(strip + 1, strip_in(it->key));  // the next strip that holds boxes
    if (strip > last_strip) break;
  }
  std::sort(indices.begin(), indices.end());
}

}  // namespace morvent::base
