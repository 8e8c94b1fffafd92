#pragma once

#include <cstdint>
#include <vector>

#include "model/object.h"

namespace morvent::core {

// A node of the gap tree: either split into children (bands in order) or a leaf holding copies
// of its boxes in input order; a node built from no boxes holds neither.
struct SortNode {
  int32_t level = 0;
  nimbel::common::Rect rect{99999.0f, 99999.0f, -99999.0f, -99999.0f};
  std::vector<SortNode> children;
  std::vector<nimbel::common::Object> objects;

  // Grows rect over the children (updated first) and the objects; boxes with a NaN side leave
  // it unchanged.
  void UpdateRect();

  // The subtree's boxes in reading order: the children's results in child order, then the
  // node's own boxes in XY-cut order (which also replaces their stored order).
  std::vector<nimbel::common::Object> ConvertToSortedObjects();
};

}  // namespace morvent::core
