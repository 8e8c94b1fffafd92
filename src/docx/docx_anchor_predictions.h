#pragma once

#include <cstdint>
#include <vector>

#include "docx/drawing/word_layer_order.h"
#include "docx/model/drawing_path_group.h"
#include "model/page.h"

namespace morvent::conversion::docx {

// The floating Word anchors the maker will write for the page's images (body images, then the
// path-visual pictures) and drawing path groups, with their planes and relativeHeights as the
// maker sets them. Skipped images and inline images are left out.
std::vector<WordAnchorBarrierPredictionRecord> make_predicted_word_anchor_barriers(
    nimbel::common::Page& page, const std::vector<nimbel::common::ImageObject>& path_visual_images,
    const std::vector<razizov::model::DrawingPathGroupProperties>& groups, const std::vector<std::uint64_t>& tokens);

}  // namespace morvent::conversion::docx
