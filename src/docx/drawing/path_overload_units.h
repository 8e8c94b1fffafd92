#pragma once

#include <optional>
#include <vector>

#include "docx/drawing/path_group_stacking.h"
#include "docx/evidence/source_output_ownership.h"

// The units of a crowded page's paths that may be merged into one picture per text plane.
namespace morvent::conversion::docx {

struct PathOverloadUnit {
  static constexpr int kSurvivesRaster = 0;  // a picture keeps the group's meaning
  static constexpr int kPaintRun = 2;        // a run of a group split by text painted inside it
  static constexpr int kVisual = 3;          // DrawingML cannot hold it: it is a picture anyway
  nimbel::common::PathGroup group;
  PathStackingDecision decision;
  int ordinal = 0;
  bool merge_candidate = false;
  bool consumed = false;
  int overload_class = kSurvivesRaster;
};

// One unit per paint run of the group (one for a group that is not split); only whole groups
// are merge candidates, since a picture of a run would lose the text painted between runs. A
// whole group that cannot be mapped to DrawingML is of the visual class.
void append_path_overload_units(std::vector<PathOverloadUnit>& units, const nimbel::common::PathGroup& group,
                                int ordinal, const base::PdfPageObjectIndex* index);

// Candidates whose bounds overlap, with positive area, a unit that stays vector or lies in the
// other plane stop being candidates, in rounds until nothing changes.
void settle_path_overload_merge_candidates(std::vector<PathOverloadUnit>& units);

// The remaining candidates of one plane as one unit (their paths in unit order), marked
// consumed; none when the plane has no candidate.
std::optional<PathOverloadUnit> merge_path_overload_plane(std::vector<PathOverloadUnit>& units, bool behind);

// True when `image` now owns the group's source paths in the state: an image with a token
// extends its exact path-group picture record or adopts its raster record; one without a token
// is registered as a path-group picture, and a registration that is not exact leaves no trace.
bool adopt_visual_image_for_path_group(nimbel::common::ImageObject* image, const nimbel::common::PathGroup& group,
                                       SourcePageOutputOwnershipState* state);

}  // namespace morvent::conversion::docx
