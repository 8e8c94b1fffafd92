#pragma once

#include <cstdint>
#include <vector>

#include "docx/evidence/source_output_ownership.h"
#include "docx/model/drawing_path_group.h"
#include "model/page.h"

// Every picture and DrawingML path group the document maker will write for a page, in a fixed
// order: body flow, fat-object members, page images, path-visual images, header images, footer
// images, path groups. Pure: it changes nothing it is given.
namespace morvent::conversion::docx {

// `group_tokens` runs parallel to `drawing_path_groups`; `ownership_state` may be null.
SourceOutputManifestBuildResult make_source_output_manifest(
    const nimbel::common::Page& page, const std::vector<nimbel::common::ImageObject>& path_visual_images,
    const std::vector<razizov::model::DrawingPathGroupProperties>& drawing_path_groups,
    const std::vector<std::uint64_t>& group_tokens, std::int32_t page_number,
    const SourcePageOutputOwnershipState* ownership_state);

}  // namespace morvent::conversion::docx
