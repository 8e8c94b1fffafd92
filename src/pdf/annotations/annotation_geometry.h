#pragma once

#include "model/geometry.h"
#include "pdf/engine_char_info.h"

namespace morvent::base {

// A PDF user-space box (left, bottom, right, top) in page-model space: through the page matrix
// (crop box at the origin, /Rotate applied), then flipped against the displayed page height.
nimbel::common::Rect annotation_box(const CharRect& user_box, const TextMatrix& page_matrix,
                                    float page_height);

}  // namespace morvent::base
