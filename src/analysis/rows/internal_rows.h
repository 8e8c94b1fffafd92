#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Replaces, in place and in order, every span that the rotated-line, visual-row or
// oversize-edge splitter cuts (the first that cuts) by its pieces; pieces are not cut again.
void split_spans_by_internal_visual_rows(std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::utils
