/*
 * Derives a bookmark name from a page number and a point, and limits outline levels to the heading
 * range.
 */
#include "docx/maker/docx_bookmark.h"

#include <algorithm>
#include <sstream>

namespace morvent::conversion::docx {

std::string docx_bookmark_name(int page_number, const nimbel::common::Point& destination) {
  std::ostringstream name;
  // Page 3 at (72, 100.5) gives "_bookmark_2_72_100.5".
  name << "_bookmark_" << page_number - 1 << "_" << destination.x << "_" << destination.y;
  return name.str();
}

int docx_heading_level(int outline_level) {
  constexpr int kMaxHeadingLevel = 9;
  return outline_level > 0 ? std::min(outline_level, kMaxHeadingLevel) : 1;
}

}  // namespace morvent::conversion::docx
