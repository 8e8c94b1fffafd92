/*
 * Tests single code points, and whole glyph lists, against the Thai block.
 */
#include "analysis/utils/thai_marks.h"

#include <algorithm>

namespace morvent::utils {

bool is_thai_combining_mark(unsigned code_point) {
  return code_point >= 0x0E00 && code_point <= 0x0E7F;
}

bool contains_thai_combining_marks(const std::vector<nimbel::common::Char>& chars) {
  // Stops at the first match; an empty list gives false.
  return std::any_of(chars.begin(), chars.end(), [](const nimbel::common::Char& c) {
    return is_thai_combining_mark(c.code_point);
  });
}

}  // namespace morvent::utils
