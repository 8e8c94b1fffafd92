#pragma once

#include <unordered_map>
#include <vector>

#include "model/list_object.h"

namespace morvent::core {

// One list marker as list fitting saw it on the page, kept until the Word levels of its chain
// are settled.
struct DocxListMarkerGeometryEvidence {
  // The marker's visible characters in one span with the style of the first of them.
  nimbel::common::TextSpan marker_span;
  nimbel::common::Rect marker_box;  // the marker's ink before fitting, page points
  float body_x = 0.0f;              // page x of the item's level indent, where its body starts
};

// Per list, per level index, the markers in the order they were fitted.
using DocxListMarkerEvidenceTable =
    std::unordered_map<const nimbel::common::ListObject*, std::vector<std::vector<DocxListMarkerGeometryEvidence>>>;

}  // namespace morvent::core
