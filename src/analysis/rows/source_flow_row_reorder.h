#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// One insertion pass: each span, in turn, moves in front of its predecessor while both are
// unrotated with valid boxes, they share a visual row and it starts further left. A span
// without a baseline shares a row with every span, so a run of such spans ends up ordered by
// left edge however many rows it covers.
void move_row_mates_forward_by_left(std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::utils
