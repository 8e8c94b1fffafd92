#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// The upper median glyph height of the span's visible characters; 0 without any.
float representative_source_flow_char_height(const nimbel::common::TextSpan& span);
// `height` is positive and finite and the baselines differ by at most max(0.35 height, 2).
bool source_flow_baselines_share_row(float y1, float y2, float height);
// Rotated spans and spans without a baseline always pass; otherwise their baselines share a
// row by the smaller representative height.
bool source_flow_spans_share_visual_row(const nimbel::common::TextSpan& a,
                                        const nimbel::common::TextSpan& b);

}  // namespace morvent::utils
