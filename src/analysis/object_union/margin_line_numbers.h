#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::core {

// A block of at least four lines that each begin with a consecutive line number set off from
// the text. On true each given out-list (either may be null) is replaced by one line per input
// line: the number pieces, and the lines' remaining spans. On false they are untouched. The
// input lines are never modified.
bool try_split_margin_line_numbers(const std::vector<nimbel::common::TextLine>& lines,
                                   std::vector<nimbel::common::TextLine>* number_lines,
                                   std::vector<nimbel::common::TextLine>* text_lines);

}  // namespace morvent::core
