#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "docx/drawing/source_drawing_group_output_shapes.h"

// Children that stand for emitted output (path, picture and per-shape editable children) and
// the folding of neighbouring editable children into compound shapes.
namespace morvent::conversion::docx {

// Compound shapes stay within what one DrawingML shape may hold.
inline constexpr std::uint64_t kCompoundMaxGeometries = 4096;
inline constexpr std::uint64_t kCompoundMaxSegments = 32768;

SourceDrawingChildPlan make_path_child(const std::vector<std::uint64_t>& record_indices,
                                       const SourcePathPaintSnapshot& snapshot,
                                       const SourcePageOutputOwnershipState& state, SourceDrawingPathClaimCache& claims,
                                       std::string id, bool require_complete_shapes,
                                       std::optional<OutputShapeKey> shape_filter = std::nullopt);

SourceDrawingChildPlan make_picture_child(const SourceOutputOwnershipRecord& record,
                                          const base::PdfSourcePageObjects& index, std::string id);

// One child per output shape the records' claims touch, then one per unresolved record;
// `counter` numbers the unresolved children and counts every child made.
void append_editable_output_shape_children(const std::vector<std::uint64_t>& record_indices,
                                           const std::set<std::uint64_t>& excluded,
                                           const SourcePathPaintSnapshot& snapshot,
                                           const SourcePageOutputOwnershipState& state,
                                           SourceDrawingPathClaimCache& claims,
                                           std::vector<SourceDrawingChildPlan>& children, std::uint64_t& counter);

bool single_output_shape_key(const SourceDrawingChildPlan& child, OutputShapeKey& key);
// Keys of the valid claims, once each, in order of first appearance.
std::vector<OutputShapeKey> ordered_child_output_shapes(const SourceDrawingChildPlan& child);
// Runs of consecutive shape indices of one token, over the ascending keys.
std::vector<std::vector<OutputShapeKey>> split_ordered_child_output_shape_runs(const SourceDrawingChildPlan& child);
bool output_shape_extends_single_contiguous_run(const SourceDrawingChildPlan& child, const OutputShapeKey& key);
bool exact_child_clip_stack(const SourceDrawingChildPlan& child, const SourcePathPaintSnapshot& snapshot,
                            std::vector<std::uint64_t>& signature);
bool path_records_proven_disjoint(std::uint64_t a, std::uint64_t b, const SourcePathPaintSnapshot& snapshot);
bool children_proven_disjoint(const SourceDrawingChildPlan& a, const SourceDrawingChildPlan& b,
                              const SourcePathPaintSnapshot& snapshot);
void merge_compound_vector_child(SourceDrawingChildPlan& target, SourceDrawingChildPlan&& other);
// Folds each mergeable child into the run of the shape before it; answers the shapes folded.
std::uint64_t coalesce_editable_children_in_output_order(std::vector<SourceDrawingChildPlan>& children,
                                                         const SourcePathPaintSnapshot& snapshot,
                                                         const DmlOutputShapeIndex& output_shapes);

}  // namespace morvent::conversion::docx
