#pragma once

#include <cstdint>

#include "docx/evidence/output_evidence_records.h"
#include "model/image_object.h"

// The Word layer of an image: its plane against the text and its relativeHeight. The output
// manifest predicts with the same rules the maker writes with.
namespace morvent::conversion::docx {

WordLayerPlane docx_image_layer_plane(nimbel::common::ImageWrapType wrap, SourceOutputPlacement placement);

// The plane rule as a flag: true when the image stands in front of the text.
bool docx_image_front_of_text(nimbel::common::ImageWrapType wrap, SourceOutputPlacement placement);

// The stored overlay z-order when it is an overlay value; else the z index of a path-visual
// fallback when that is one; else the overlay value of the z index as a paint order.
std::int32_t docx_image_relative_height(const nimbel::common::ImageObject& image);

}  // namespace morvent::conversion::docx
