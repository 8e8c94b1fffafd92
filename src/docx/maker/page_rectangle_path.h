#pragma once

#include <cstdint>
#include <vector>

#include "docx/model/drawing_path_group.h"

namespace morvent::conversion::docx {

// True when the commands trace the four corners of a `width` x `height` rectangle (EMU, within
// 12700 of each corner): moves and lines of one point each, closes passed over, a repeated
// first corner dropped, each corner once and every two neighbours on one common edge.
bool is_page_rectangle_path(const std::vector<razizov::model::DrawingPathCommand>& commands,
                            std::int64_t width, std::int64_t height);

}  // namespace morvent::conversion::docx
