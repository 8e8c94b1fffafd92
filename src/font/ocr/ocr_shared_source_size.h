#pragma once

#include <cstdint>
#include <vector>

#include "font/ocr/ocr_font_size_groups.h"
#include "font/ocr/weighted_median.h"

namespace morvent::utils {

// One half-point size for the group `indices` of `evidence`: its own size `fallback_size` when
// a member's line box fixes it, the weighted mean source size of a group from one container
// whose sizes lie within a point, else the median source size of the members whose fit ranges
// admit it. 0 when no size can be given; indices beyond the evidence are skipped.
float resolve_docx_ocr_shared_source_style_font_size(const std::vector<OcrFontSizeEvidence>& evidence,
                                                     const std::vector<uint64_t>& indices, float fallback_size);

}  // namespace morvent::utils
