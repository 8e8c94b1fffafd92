#pragma once

#include <vector>

#include "model/object.h"
#include "model/page.h"

namespace morvent::core {

// Recognised text lying wholly inside a figure (OCR or source-font spans of either span list)
// leaves the page text and becomes a floating block over the figure, one paragraph per line.
void move_image_owned_ocr_to_overlay_fats(const std::vector<nimbel::common::Object>& objects,
                                          nimbel::common::Page& page);

}  // namespace morvent::core
