#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/drawing/source_drawing_group_plan_types.h"
#include "docx/evidence/source_output_ownership.h"
#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"

namespace nimbel::common {
struct Page;
}  // namespace nimbel::common

// The patch that carries one page's materialised drawing-group replacements to the commit, and
// the page output the commit changes.
namespace morvent::conversion::docx {

struct SourceDrawingOutputPatch {
  // Compound merges inside one emitted path group, rebuilt in place under its own token.
  struct DrawingPathGroupReplacement {
    std::uint64_t output_token = 0;
    std::uint64_t shapes_before = 0;
    std::uint64_t geometries_before = 0;
    std::uint64_t geometries_after = 0;
    std::vector<std::string> plan_ids;  // sorted, distinct
    razizov::model::DrawingPathGroupProperties path_group;
    SourceOutputOwnershipRecord ownership;
  };
  // One picture and one path group that belong together, as one drawing group.
  struct DrawingGroupReplacement {
    std::string id;
    SourceDrawingUnitKind unit_kind = SourceDrawingUnitKind::kSinglePathSource;
    std::uint64_t picture_token = 0;
    std::uint64_t path_token = 0;
    std::uint64_t shape_count = 0;
    std::uint64_t geometries_before = 0;
    std::uint64_t geometries_after = 0;
    razizov::model::DrawingGroupProperties group;
    SourceOutputOwnershipRecord ownership;
  };
  // Path groups drawn partly as rendered pictures and partly as vector shapes.
  struct HybridDrawingGroupReplacement {
    std::string id;
    std::vector<std::uint64_t> tokens;
    std::uint64_t shapes_before = 0;
    std::uint64_t geometries_before = 0;
    std::uint64_t geometries_after = 0;
    std::uint64_t pictures_made = 0;
    std::uint64_t vector_shapes_made = 0;
    razizov::model::DrawingGroupProperties group;
    SourceOutputOwnershipRecord ownership;
  };
  // Several emitted path groups joined into one drawing group.
  struct VectorDrawingGroupReplacement {
    std::string id;
    std::vector<std::uint64_t> tokens;
    std::uint64_t shapes_before = 0;
    std::uint64_t geometries_before = 0;
    std::uint64_t geometries_after = 0;
    std::uint64_t shapes_after = 0;
    razizov::model::DrawingGroupProperties group;
    SourceOutputOwnershipRecord ownership;
  };
  // A run of emitted fallback pictures as one drawing group of pictures.
  struct AtomicPictureDrawingGroupReplacement {
    std::string id;
    std::vector<std::uint64_t> tokens;
    std::uint64_t token_count = 0;
    razizov::model::DrawingGroupProperties group;
    SourceOutputOwnershipRecord ownership;
  };

  bool ready = false;
  std::uint64_t compound_shapes_before = 0;
  std::uint64_t compound_shapes_after = 0;
  std::vector<DrawingPathGroupReplacement> path_group_replacements;
  std::vector<DrawingGroupReplacement> drawing_group_replacements;
  std::vector<HybridDrawingGroupReplacement> hybrid_replacements;
  std::vector<VectorDrawingGroupReplacement> vector_group_replacements;
  std::vector<AtomicPictureDrawingGroupReplacement> atomic_picture_replacements;
  std::vector<std::string> blockers;  // sorted, distinct once the driver returns
};

// The outputs of one page that a commit changes; not owning, any member may be absent.
struct SourcePageOutputState {
  nimbel::common::Page* page = nullptr;
  std::vector<razizov::model::DrawingPathGroupProperties>* drawing_path_groups = nullptr;
  std::vector<std::uint64_t>* drawing_path_group_tokens = nullptr;  // parallel to drawing_path_groups
  std::vector<razizov::model::DrawingGroupProperties>* drawing_groups = nullptr;
  std::vector<std::uint64_t>* drawing_group_tokens = nullptr;  // parallel to drawing_groups
  SourcePageOutputOwnershipState* ownership_state = nullptr;
};

// True when the plan asks for page output: ready, no raster child, and a ready vector group, a
// ready atomic picture run, a picture child or a compound vector child.
bool source_drawing_plan_qualifies(const SourceDrawingGroupPlan& plan);

}  // namespace morvent::conversion::docx
