#pragma once

#include <string>
#include <vector>

#include "docx/drawing/vector_path_shape.h"
#include "docx/model/vml_path_shape.h"

// Vector shapes as VML v:shape records, with their path text in VML's 21600-unit space over the
// shape frame. The converter writes DrawingML; this mapper serves callers that ask for VML.
namespace morvent::conversion::docx {

struct VmlPathShapeMapResult {
  bool mapped = false;
  razizov::model::VmlPathShapeProperties properties;
  std::string error;  // "invalid-rect", "empty-commands", "coordinate-out-of-range", "too-long-path"
};

struct VmlPathShapeBatchMapResult {
  bool mapped = false;
  std::vector<razizov::model::VmlPathShapeProperties> shapes;
  std::string error;  // as above, or "empty-shapes"
};

class VmlPathShapeMapper {
 public:
  static VmlPathShapeMapResult map(const common::VectorPathShape& shape);
  // Runs of equal paint as one shape each; a run whose merged form fails is mapped shape by shape.
  static VmlPathShapeBatchMapResult map_batch(const std::vector<common::VectorPathShape>& shapes);
};

}  // namespace morvent::conversion::docx
