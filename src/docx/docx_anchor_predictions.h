#pragma once

#include <cstdint>
#include <vector>

#include "docx/drawing/source_output_ownership.h"
#include "docx/drawing/word_layer_order.h"
#include "docx/model/vml_path_shape.h"
#include "model/page.h"

namespace morvent::conversion::docx {

// The floating Word anchors the maker will write for the page: the anchored savable outputs of
// its manifest, its VML shapes, and the text frames of rotated text among its objects. A frame
// without a relativeHeight of its own takes the running z counter plus 10240000, and the
// counter moves on by 1024.
std::vector<WordAnchorBarrierPredictionRecord> make_predicted_word_anchor_barriers(
    const nimbel::common::Page& page, const std::vector<SourceOutputManifestRecord>& manifest,
    const std::vector<razizov::model::VmlPathShapeProperties>& vml_shapes, std::int32_t& z_counter);

}  // namespace morvent::conversion::docx
