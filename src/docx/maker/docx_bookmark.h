#pragma once

#include <string>

#include "model/geometry.h"

// Bookmarks of bookmark targets and the heading levels of their outline entries.
namespace morvent::conversion::docx {

// "_bookmark_" + (page number - 1) + "_" + x + "_" + y, the coordinates as a standard output
// stream prints a float by default (six significant digits, no trailing zeros).
std::string docx_bookmark_name(int page_number, const nimbel::common::Point& destination);

// The heading level of an outline level: 1 to 9, 1 for a level that is not positive.
int docx_heading_level(int outline_level);

}  // namespace morvent::conversion::docx
