#pragma once

#include <cstdint>
#include <vector>

#include "docx/drawing/source_drawing_group_output_shapes.h"
#include "docx/drawing/source_drawing_group_path_graph.h"

// Groups of mutually dependent paths inside one path closure that may be drawn together as one
// raster picture child.
namespace morvent::conversion::docx {

struct RasterOwnershipClosure {
  std::vector<std::uint64_t> paths;  // ascending
  bool sources_closed = false;
  bool claims_complete = false;
};

struct RasterCandidateComponents {
  std::vector<SourceDrawingChildPlan> children;
};

// Closures one page's candidate settling may compute; past it no raster child is offered, so
// the paths stay editable children.
inline constexpr std::uint64_t kRasterSettleBudget = 4096;

// Grows `component` until it is closed under shared sources, shared output shapes and
// dependent or unknown relations within its paint range, over the records of `candidates`.
RasterOwnershipClosure close_component_under_raster_ownership(const std::vector<std::uint64_t>& component,
                                                              const std::vector<std::uint64_t>& candidates,
                                                              const SourcePathPaintSnapshot& snapshot,
                                                              const SourcePageOutputOwnershipState& state,
                                                              const std::vector<GraphEdge>& edges,
                                                              SourceDrawingPathClaimCache& claims);

RasterCandidateComponents raster_candidate_components(const std::vector<std::uint64_t>& paths,
                                                      const std::vector<GraphEdge>& edges,
                                                      const SourcePathPaintSnapshot& snapshot,
                                                      const SourcePageOutputOwnershipState& state,
                                                      const base::PdfSourcePageObjects& index,
                                                      SourceDrawingPathClaimCache& claims,
                                                      std::uint64_t settle_budget = kRasterSettleBudget);

}  // namespace morvent::conversion::docx
