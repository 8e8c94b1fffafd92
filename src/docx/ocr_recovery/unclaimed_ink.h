#pragma once

#include <vector>

#include "docx/ocr_recovery/ocr_layout_gap_region.h"
#include "model/object.h"
#include "model/page.h"

namespace morvent::core {

// Ink blobs of an OCR page's raster taller than every recognised character that no recognised
// character, page image, figure or table covers (a heading recognition skipped): one region
// each, scaled so the blob shrinks to the tallest character's height.
std::vector<OcrLayoutGapRegion> detect_unclaimed_ink_regions(const nimbel::common::Page& page,
                                                             const std::vector<nimbel::common::Object>& objects);

}  // namespace morvent::core
