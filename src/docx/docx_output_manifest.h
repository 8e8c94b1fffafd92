#pragma once

#include <cstdint>
#include <vector>

#include "docx/drawing/source_output_ownership.h"
#include "docx/drawing/word_layer_order.h"
#include "docx/model/drawing_path_group.h"
#include "model/page.h"

// What a page will emit, predicted before saving: its outputs with their owners and Word
// layers, and the tables its body will hold.
namespace morvent::conversion::docx {

// One page's predicted outputs and the Word anchors they make.
struct PredictedPageOutputs {
  SourceOutputManifestBuildResult manifest;
  std::vector<WordAnchorBarrierPredictionRecord> anchors;
};

// The page's outputs in the order the maker meets them: page images, images of page objects,
// of section columns and of fat objects, the path-visual pictures, then the drawing path
// groups. Skipped images are left out. Exact when every body output `state` owns appears once
// and every listed token is owned by the state.
SourceOutputManifestBuildResult make_source_output_manifest(
    const nimbel::common::Page& page, const std::vector<nimbel::common::ImageObject>& path_visual_images,
    const std::vector<razizov::model::DrawingPathGroupProperties>& groups, const std::vector<std::uint64_t>& tokens,
    const SourcePageOutputOwnershipState& state);

// The tables the maker writes as Word tables, by their source rectangles.
std::vector<WordDocumentContentBarrierRecord> make_predicted_word_document_content_barriers(
    const nimbel::common::Page& page, int page_number);

}  // namespace morvent::conversion::docx
