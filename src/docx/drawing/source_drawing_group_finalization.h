#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_output_shapes.h"

// Group finalisation (a plan's facts derived from its children, then its readiness), the
// Word-stacking validations the planners share, and form-subtree plans.
namespace morvent::conversion::docx {

// Derives source ids, paint range, box and counters from the children and decides `ready`.
// The counters are recomputed, so finalising a plan again does not count twice.
void finalize_group(SourceDrawingGroupPlan& plan, const base::PdfSourcePageObjects& index,
                    const SourcePageOutputOwnershipState& state);
// The plan's claims must be exactly the partitions of every output they touch.
void validate_group_geometry_claims(SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state);

// The blocker texts a front-plane caller reports with.
struct FrontPlaneBlockerTexts {
  const char* inexact;
  const char* cross_stack;
  const char* interleaving;
};
// Appends blockers only; the caller normalises and decides readiness.
void validate_front_plane_anchor_inventory(SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state,
                                           const std::vector<std::uint64_t>& tokens, std::int32_t low,
                                           std::int32_t high, const FrontPlaneBlockerTexts& texts);
void validate_document_content_plane_migration(SourceDrawingGroupPlan& plan,
                                               const SourcePageOutputOwnershipState& state, const char* inexact,
                                               const char* interleaving);
// Clears every ready plan of a page whose predicted anchors are not an exact inventory.
void require_exact_page_anchor_inventory(SourceDrawingPagePlan& page_plan, const SourcePageOutputOwnershipState& state);

SourceDrawingGroupPlan build_form_group(const base::PdfSourceObjectRecord& form,
                                        const std::vector<std::uint64_t>& record_indices,
                                        const SourcePathPaintSnapshot& snapshot,
                                        const SourcePageOutputOwnershipState& state,
                                        SourceDrawingPathClaimCache& claims, const base::PdfSourcePageObjects& index,
                                        const SourceRecordMap& map, std::int32_t page_number);

}  // namespace morvent::conversion::docx
