#pragma once

#include <span>

#include "model/text_model.h"

namespace morvent::utils {

// The span's baseline: the upper median of the pen y of its non-blank characters that carry
// font metrics and lie within a font size (at least 2 pt) of the span box. OCR spans have no
// baseline. False (out untouched) when there is none or out is null.
bool get_span_baseline_y(const nimbel::common::TextSpan& span, float* out);
// The baseline y, else the centre y of a valid box; has_baseline tells which.
bool get_span_axis_y(const nimbel::common::TextSpan& span, float* out, bool* has_baseline);
// The axis of a group of spans: the upper median of the baselines of its spans with valid
// boxes, else of their box centres, else the group box centre.
bool get_spans_axis_y(std::span<const nimbel::common::TextSpan> spans,
                      const nimbel::common::Rect& group_box, float* out, bool* has_baseline);

}  // namespace morvent::utils
