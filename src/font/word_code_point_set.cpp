/*
 * Empties a set by way of its own list of code points, and gives each thread separate sets.
 */
#include "font/word_code_point_set.h"

#include <cstddef>

namespace font {

void WordCodePointSet::clear() {
  // Must run before the list is cleared, as the list tells which mark words to reset.
  for (uint32_t code_point : code_points_) {
    if (code_point < kMarkedCodePoints) marks_[code_point / 64] = 0;
  }
  code_points_.clear();
  beyond_marks_.clear();
}

WordCodePointSet& thread_code_point_set(ThreadCodePointSet which) {
  thread_local std::array<WordCodePointSet, 2> sets;
  return sets[static_cast<std::size_t>(which)];
}

}  // namespace font
