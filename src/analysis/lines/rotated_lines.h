#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Lines of rotated text. Text turned a quarter turn (a landscape table on a portrait page) is
// read in the frame where it stands upright, with the rules of upright text: its spans join into
// lines by their gaps along the line, fonts and sizes change inside words without cutting them,
// and the word gaps between spans become spaces. Text at any other angle joins along its own
// axis.
class RotatedLines {
 public:
  // The lines of the rotated spans (which are left reordered or emptied), not yet cleaned.
  static std::vector<nimbel::common::TextLine> merge_spans_to_lines(std::vector<nimbel::common::TextSpan>& spans,
                                                                    float page_width, float page_height);
  // The clean-up of every line builder (merging spans of one style), for quarter-turned lines
  // in their upright frame, where word gaps between spans also become spaces.
  static void clean_up_lines(std::vector<nimbel::common::TextLine>& lines, float page_width, float page_height);
};

}  // namespace morvent::utils
