#pragma once

#include <vector>

#include "model/enums.h"
#include "model/path_records.h"
#include "pdf/paths/path_provenance.h"

namespace morvent::base {

// Merge of duplicate and overlapping rules into clean two-point stroked lines (static members
// of `PDFPath`).
class LineSegmentMerge {
 public:
  // The page's rules (dots and axis-parallel lines and dotted lines) with duplicates merged.
  static std::vector<nimbel::common::PathObject> merge_line_segments(
      const std::vector<nimbel::common::PathObject>& paths, float tolerance,
      LostSourceIds* lost_source_ids = nullptr, PathSourceLineageLedger* ledger = nullptr);
  // Horizontal rules merged, then vertical rules merged; oblique lines are left out.
  static std::vector<nimbel::common::PathObject> remove_duplicate_line_segments(
      const std::vector<nimbel::common::PathObject>& lines, float tolerance,
      LostSourceIds* lost_source_ids = nullptr, PathSourceLineageLedger* ledger = nullptr);
};

// Same paint and colour, boxes touching within `tolerance` along the axis, and either one box
// inside the other or thicknesses close enough.
bool needs_merge_line_segments(const nimbel::common::PathObject& a,
                               const nimbel::common::PathObject& b, float tolerance,
                               bool horizontal);

// Appends to `out` the dotted lines of `lines`, then one rebuilt rule per set of merging rules.
// Rules with a non-finite box or end point are left out.
void remove_duplicate_line_segments_for_axis(const std::vector<nimbel::common::PathObject>& lines,
                                             std::vector<nimbel::common::PathObject>& out,
                                             float tolerance,
                                             nimbel::common::LineSegmentType axis,
                                             LostSourceIds* lost_source_ids,
                                             PathSourceLineageLedger* ledger);

}  // namespace morvent::base
