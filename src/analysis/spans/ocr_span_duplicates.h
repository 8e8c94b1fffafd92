#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// OCR output that repeats itself: recognisers sometimes return one line twice.
class OcrSpanDuplicates {
 public:
  // Drops every OCR span whose visible text equals that of an earlier kept OCR span and whose
  // box overlaps that span's box (positive width and height); the first occurrence stays.
  static void remove_colocated_duplicate_ocr_spans(std::vector<nimbel::common::TextSpan>& spans);
};

}  // namespace morvent::utils
