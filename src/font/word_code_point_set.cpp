#include "font/word_code_point_set.h"

#include <algorithm>

namespace font {

void WordCodePointSet::clear() {
  for (uint32_t code_point : code_points_) {
    if (code_point < kMarkedCodePoints) marks_[code_point / 64] = 0;
  }
  code_points_.clear();
}

bool WordCodePointSet::added(uint32_t code_point) const {
  if (code_point >= kMarkedCodePoints) {
    return std::find(code_points_.begin(), code_points_.end(), code_point) != code_points_.end();
  }
  return (marks_[code_point / 64] >> (code_point % 64) & 1) != 0;
}

void WordCodePointSet::add(uint32_t code_point) {
  if (marks_.empty()) marks_.resize(kMarkedCodePoints / 64);
  if (added(code_point)) return;
  if (code_point < kMarkedCodePoints) marks_[code_point / 64] |= uint64_t{1} << (code_point % 64);
  code_points_.push_back(code_point);
}

}  // namespace font
