#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_plan_types.h"
#include "docx/model/drawing_path_group.h"
#include "model/image_object.h"

namespace nimbel::common {
struct Page;
}  // namespace nimbel::common

// The evidence a picture-and-path group stands on: which two outputs it replaces, whether they
// may share one Word slot, and the leaf-run tests of an image and its neighbouring paths.
namespace morvent::conversion::docx {

struct MixedGroupTokenSelection {
  std::uint64_t picture_token = 0;
  std::uint64_t path_token = 0;
};

// The one picture token and the one path token of the plan's children; false, with blockers
// appended, otherwise. A non-empty `blockers` on entry answers false and leaves `selection`.
bool collect_mixed_group_tokens(const SourceDrawingGroupPlan& plan, MixedGroupTokenSelection& selection,
                                std::vector<std::string>& blockers);
// Planning-time checks of the two outputs' ownership, manifest slots and Word planes.
void validate_mixed_group_output_slot(SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state);

// The emitted path group of the token; null with `reason` set when absent or not unique.
const razizov::model::DrawingPathGroupProperties* locate_source_drawing_group_path_output(
    const SourceDrawingCompileInput& input, std::uint64_t token, std::string& reason);
// The one image of the page carrying the token (section columns, fat objects, page images).
const nimbel::common::ImageObject* find_unique_body_image_output(const nimbel::common::Page* page, std::uint64_t token);

// Every id indexed, none a form and none under a form; false for no id.
bool leaf_sources_are_top_level(const std::vector<std::uint32_t>& ids, const SourceRecordMap& records);
// One paint range starts right after the other ends.
bool paint_ranges_are_adjacent(const SourceDrawingChildPlan& child, const SourceDrawingGroupPlan& group);
bool image_pixels_are_proven_opaque(const nimbel::common::ImageObject& image);
bool source_bbox_contains(const base::PdfSourceObjectBBox& outer, const base::PdfSourceObjectBBox& inner);

}  // namespace morvent::conversion::docx
