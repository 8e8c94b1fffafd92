#pragma once

#include "model/path_records.h"

namespace morvent::base {

// Cutting a path to its clip paths (static members of `PDFPathUtils`).
class PathClipping {
 public:
  // A record with the path's paint and the geometry left inside every clip path, as open
  // polylines: state 2 with a fresh box, 3 when nothing is left (no commands), 4 when the
  // path or a clip could not be flattened or clipped. The result carries no clip paths.
  static nimbel::common::PathObject get_clipped_path_object(const nimbel::common::PathObject& path);
};

}  // namespace morvent::base
