#include "font/word_code_point_set.h"

namespace font {

void WordCodePointSet::clear() {
  for (uint32_t code_point : code_points_) {
    if (code_point < kMarkedCodePoints) marks_[code_point / 64] = 0;
  }
  code_points_.clear();
  beyond_marks_.clear();
}

}  // namespace font
