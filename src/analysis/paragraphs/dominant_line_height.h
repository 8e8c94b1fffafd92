#pragma once

#include "model/text_object.h"

namespace morvent::utils {

// The metric line height that most of the paragraph's characters carry (ties to the larger);
// the largest positive one when no span can be weighed, 0 when none is positive.
float resolve_dominant_metric_single_line_height(const nimbel::common::TextObject& text);

}  // namespace morvent::utils
