#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/model/drawing_path_group.h"
#include "pdf/source/pdf_source_object_record.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

namespace nimbel::common {
struct Page;
}  // namespace nimbel::common

// The records every drawing-group planner and materialiser speaks about: one page's compile
// input, the page plan, group plans with their children, and geometry claims. Plain values.
namespace morvent::conversion::docx {

class SourcePathPaintSnapshot;
struct SourcePageOutputOwnershipState;

// Non-owning views of one page's per-page state; any pointer may be absent.
struct SourceDrawingCompileInput {
  const base::PdfSourcePageObjects* object_index = nullptr;
  const SourcePathPaintSnapshot* paint_snapshot = nullptr;
  const SourcePageOutputOwnershipState* ownership_state = nullptr;
  const nimbel::common::Page* page = nullptr;
  const std::vector<razizov::model::DrawingPathGroupProperties>* emitted_groups = nullptr;
  const std::vector<std::uint64_t>* emitted_group_tokens = nullptr;  // parallel to emitted_groups
  std::int32_t page_number = 0;
  std::int32_t page_index = -1;
};

enum class SourceDrawingUnitKind : std::uint8_t {
  kSinglePathSource = 0,
  kPathDependencyComponent = 1,
  kFormSubtree = 2,
  kLeafImagePathRun = 3,
  kAtomicFallbackPictureRun = 4,
};

enum class SourceDrawingChildKind : std::uint8_t {
  kVector = 0,         // editable DrawingML output that stays vector
  kRaster = 1,         // several whole output shapes drawn as one picture
  kPicture = 2,        // an existing picture output
  kAtomicPicture = 3,  // one emitted fallback picture
  kBlocked = 4,
};

// One piece of emitted DrawingML output: geometries [begin, end) of one shape of one group.
struct SourceDrawingGeometryClaim {
  std::uint64_t output_token = 0;
  std::uint64_t shape_index = 0;
  std::uint64_t geometry_begin = 0;
  std::uint64_t geometry_end = 0;

  bool valid() const { return output_token != 0 && geometry_begin < geometry_end; }
  std::uint64_t geometry_count() const { return geometry_end - geometry_begin; }
};

struct SourceDrawingChildPlan {
  std::string id;
  std::vector<std::uint64_t> paint_record_indices;
  std::vector<std::uint32_t> source_ids;  // ascending, distinct
  std::uint32_t paint_order_min = base::kNoSourcePaintOrder;
  std::uint32_t paint_order_max = base::kNoSourcePaintOrder;
  base::PdfSourceObjectBBox source_bbox;
  bool vector_exact = false;
  bool compound_merged = false;
  bool multi_shape = false;
  bool picture_exact = false;
  bool atomic_exact = false;
  std::int32_t z_order = 0;
  std::uint8_t behind_text = 0;
  bool atomic_evidence_complete = false;
  std::uint64_t output_shape_count = 0;
  std::uint64_t output_slot_count = 0;
  std::uint64_t claimed_geometry_count = 0;
  std::uint64_t output_geometry_count = 0;
  SourceDrawingChildKind kind = SourceDrawingChildKind::kBlocked;
  std::vector<std::uint64_t> output_tokens;
  std::vector<SourceDrawingGeometryClaim> geometry_claims;
  std::vector<std::string> blockers;  // sorted, distinct
};

// One proposed replacement of emitted outputs by fewer Word objects.
struct SourceDrawingGroupPlan {
  std::string id;
  SourceDrawingUnitKind unit_kind = SourceDrawingUnitKind::kSinglePathSource;
  bool ready = false;
  std::vector<std::uint32_t> source_ids;
  std::uint32_t paint_order_min = base::kNoSourcePaintOrder;
  std::uint32_t paint_order_max = base::kNoSourcePaintOrder;
  base::PdfSourceObjectBBox source_bbox;
  std::uint64_t output_shape_count = 0;
  std::uint64_t output_slot_count = 0;
  std::uint64_t claimed_geometry_count = 0;
  std::uint64_t output_geometry_count = 0;
  std::vector<std::uint32_t> absorbed_path_ids;  // paths no child draws that do not interleave
  std::vector<SourceDrawingChildPlan> children;

  // Multi-token vector group section.
  bool vector_group_candidate = false;
  bool vector_group_ready = false;
  std::vector<std::uint64_t> vector_group_tokens;
  std::uint64_t anchors_before = 0;
  std::uint64_t anchors_after = 0;
  std::uint64_t output_shapes_before = 0;
  std::uint64_t output_shapes_after = 0;
  std::uint64_t anchor_reduction = 0;
  std::uint64_t shape_reduction = 0;
  std::int32_t z_order_min = 0;
  std::int32_t z_order_max = 0;
  std::uint8_t behind_text = 0;
  std::vector<std::string> vector_group_blockers;

  // Atomic fallback picture section.
  bool atomic_picture_candidate = false;
  bool atomic_picture_ready = false;
  std::vector<std::uint64_t> atomic_picture_tokens;
  std::uint64_t atomic_anchors_before = 0;
  std::uint64_t atomic_anchors_after = 0;
  std::uint64_t atomic_anchor_reduction = 0;
  std::int32_t atomic_z_order_min = 0;
  std::int32_t atomic_z_order_max = 0;
  std::uint8_t atomic_behind_text = 0;
  std::vector<std::string> atomic_picture_blockers;

  std::vector<std::string> blockers;  // sorted, distinct
};

using SourceDrawingPathPlanResult = std::vector<SourceDrawingGroupPlan>;

struct SourceDrawingPagePlan {
  std::vector<SourceDrawingGroupPlan> groups;  // sorted by id
};

}  // namespace morvent::conversion::docx
