#pragma once

#include <span>
#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Row tolerance for text of size s: max(0.8 s, 2.5) between two baselines, else
// max(0.65 s, 3) (box centres are less exact).
bool visual_axis_y_is_close(float y1, bool baseline1, float y2, bool baseline2, float size);

// Spans, or groups of spans with their boxes, that sit on one visual row: boxes on one line
// and baselines (else box centres) within the row tolerance of the larger font size.
bool is_same_horizontal_visual_row(const nimbel::common::TextSpan& a,
                                   const nimbel::common::TextSpan& b);
bool is_same_horizontal_visual_row(const std::vector<nimbel::common::TextSpan>& spans_a,
                                   const nimbel::common::Rect& box_a,
                                   const std::vector<nimbel::common::TextSpan>& spans_b,
                                   const nimbel::common::Rect& box_b);
bool is_same_horizontal_visual_row(std::span<const nimbel::common::TextSpan> spans,
                                   const nimbel::common::Rect& group_box,
                                   const nimbel::common::TextSpan& span);

// For DOCX output: two OCR spans on one visual row whose sizes and heights agree (an inline
// script touching its base text always may).
bool docx_ocr_spans_can_share_visual_row(const nimbel::common::TextSpan& a,
                                         const nimbel::common::TextSpan& b);

}  // namespace morvent::utils
