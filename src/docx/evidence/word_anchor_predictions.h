#pragma once

#include <cstdint>
#include <vector>

#include "docx/evidence/output_evidence_records.h"
#include "docx/model/vml_path_shape.h"
#include "model/page.h"

// The anchors Word will hold for a page body: its anchored manifest outputs, the text frames the
// maker opens for rotated, vertical and fat-object text and for inline overlays, and its VML
// shapes, each with its plane and relative height.
namespace morvent::conversion::docx {

// A text frame without a relative height of its own takes `text_frame_z_counter` + 10240000, and
// the counter moves on by 1024 (saturating).
std::vector<WordAnchorBarrierPredictionRecord> make_predicted_word_anchor_barriers(
    const nimbel::common::Page& page, const std::vector<SourceOutputManifestRecord>& manifest_records,
    const std::vector<razizov::model::VmlPathShapeProperties>& vml_shapes, std::int32_t page_number,
    std::int32_t& text_frame_z_counter);

// The page's text-frame predictions alone (page number 1), without heights for unpinned frames:
// what path stacking must respect before any manifest exists.
std::vector<WordAnchorBarrierPredictionRecord> make_anchored_text_output_barriers(const nimbel::common::Page& page);

// `counter` + 10240000 saturated to 32 bits, and the counter advanced by 1024; the prediction
// and the emitted-body inspection share this rule.
std::int32_t take_text_frame_relative_height(std::int32_t& counter);

// The fixed relative height of a vertical text frame (written through VML).
inline constexpr std::int32_t kVerticalTextFrameRelativeHeight = 251675648;

}  // namespace morvent::conversion::docx
