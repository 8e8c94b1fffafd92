#pragma once

#include <optional>
#include <vector>

#include "docx/drawing/path_group_stacking.h"
#include "docx/evidence/source_output_ownership.h"

// The units of a crowded page's paths: each group as one or more units, merged afterwards into one
// group per Word layer plane.
namespace morvent::conversion::docx {

struct PathOverloadUnit {
  static constexpr int kPreservable = 0;       // keeps its paint semantics, no unresolved image order
  static constexpr int kHeaderFooter = 1;      // sits on a header or footer layout object
  static constexpr int kUnsplitPaintRuns = 2;  // interleaves with text but no paint runs could be planned
  static constexpr int kImageOrderUnknown = 3;  // overlapping images of unknown or interleaved order
  static constexpr int kNotPreservable = 4;    // not preservable, or bounds invalid
  nimbel::common::PathGroup group;             // its box is the group's visual bounds when valid
  PathStackingDecision decision;
  std::int32_t z_base = 0;
  bool vector_preservable = false;
  bool consumed = false;  // its paths now belong to another output
  int overload_class = kPreservable;
};

// Appends the units of `group`: one on a header or footer, one per paint run when the group must be
// split (each run with its own units), otherwise one decided by its stacking.
void append_path_overload_units(std::vector<PathOverloadUnit>& units, const nimbel::common::PathGroup& group,
                                std::int32_t z_base, const nimbel::common::Page& page,
                                const std::vector<nimbel::common::Object>& layout_objects,
                                const base::PdfSourcePageObjects* index,
                                const std::vector<WordAnchorBarrierPredictionRecord>& predicted_anchors);

// Preservable units that overlap, with area, a live unit that is not preservable or lies in the
// other plane stop being preservable, in rounds until nothing changes: one merged group of a plane
// must not jump over another output it overlaps.
void settle_path_overload_merge_candidates(std::vector<PathOverloadUnit>& units);

// The preservable units of one plane as one unit whose z-order lies between the images painted
// before and after them, its paths in paint order, and those units marked consumed; none for
// fewer than two paths, no room between the images, no valid z-order or a merged group that does
// not keep its paint semantics.
std::optional<PathOverloadUnit> merge_path_overload_plane(std::vector<PathOverloadUnit>& units, bool behind_text);

// True when `image` now owns the group's source paths in the state: an image with a token
// extends its exact path-group picture record or adopts its raster record; one without a token
// is registered as a path-group picture, and a registration that is not exact leaves no trace.
bool adopt_visual_image_for_path_group(nimbel::common::ImageObject* image, const nimbel::common::PathGroup& group,
                                       SourcePageOutputOwnershipState* state);

}  // namespace morvent::conversion::docx
