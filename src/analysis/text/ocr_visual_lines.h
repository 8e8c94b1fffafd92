#pragma once

#include "model/text_model.h"

#include <vector>

namespace morvent::utils {

// Splits every horizontal OCR line of one paragraph that holds several visual rows into one
// line per row, top to bottom: first by OCR source line, else by the vertical extent of the
// chars. Lines the rules do not split stay as they were, in their place.
void restore_horizontal_ocr_visual_lines(std::vector<nimbel::common::TextLine>& lines);

}  // namespace morvent::utils
