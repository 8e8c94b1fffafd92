#pragma once

#include <vector>

#include "model/path_records.h"
#include "pdf/paths/path_source_lineage_ledger.h"

namespace morvent::base {

// Classifies paths and splits stroked outlines into base pieces (static members of
// `PDFPathUtils`).
class PathClassification {
 public:
  // A side shorter than this is thin.
  static constexpr float kShapeThreshold = 2.75f;

  // Sets `shape_type` to dot, line or rectangle when the rules recognise the path.
  static void differentiate_path_object(nimbel::common::PathObject& path, float threshold);
  // Sets `bbox` to the extent of the command points, a zero-width or zero-height side widened
  // by half the stroke width (half a point when unstroked); unchanged without points.
  static void calculate_bound_rects(nimbel::common::PathObject& path);
  // The edges of a stroked, unfilled rectangle as lines; empty for anything else.
  static std::vector<nimbel::common::PathObject> decompose_simple_rectangle_to_lines(
      const nimbel::common::PathObject& path);
  // Lines, fills and advanced paths stay whole, except that the thin rectangles of a filled
  // path of rectangles leave it as rules; other stroked paths split into one piece per subpath
  // and rectangles into their edges. Paths that yield nothing are recorded as dropped.
  static std::vector<nimbel::common::PathObject> decompose_for_base_path_objects(
      const std::vector<nimbel::common::PathObject>& paths,
      PathSourceLineageLedger* ledger = nullptr);
  static std::vector<nimbel::common::PathObject> decompose_for_base_path_objects(
      const nimbel::common::PathGroup& group);
};

}  // namespace morvent::base
