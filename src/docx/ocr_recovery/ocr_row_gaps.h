#pragma once

#include <vector>

#include "docx/ocr_recovery/ocr_layout_gap_region.h"
#include "model/object.h"
#include "model/text_model.h"

namespace morvent::utils {

// The pitch of rows from their vertical centres: the median of the neighbour distances above
// 0.5 when there are at least 4 finite centres and 3 such distances, else `fallback` when it is
// positive and finite, else 0.
float resolve_docx_ocr_gap_line_pitch(std::vector<float> centres, float fallback);

}  // namespace morvent::utils

namespace morvent::core {

// Paragraph objects of an OCR page whose recognised rows stand further apart than 1.6 times
// their pitch: one region per such paragraph, its bands the empty strips between those rows.
std::vector<OcrLayoutGapRegion> detect_docx_ocr_layout_gaps(const std::vector<nimbel::common::Object>& objects,
                                                            const std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::core
