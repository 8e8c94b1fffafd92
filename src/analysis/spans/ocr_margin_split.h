#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <opencv2/core.hpp>

#include "model/geometry.h"
#include "model/text_model.h"

namespace morvent::utils {

// OCR lines of the top and bottom page margins that the recogniser returned as one span
// although they hold separate items, such as a running title and its page number.
class OcrMarginSplit {
 public:
  // Splits every horizontal OCR span in the top or bottom quarter of the raster whose first or
  // last word is a page number at the wide ink gaps that match its word boundaries; the pieces
  // replace the span in order, later ones marked as split pieces. Spans and `axes` (keyed by
  // source-line id) are in raster pixels; `raster_height` is the raster's height in pixels.
  // A span that does not qualify, or whose ink does not match its words, is kept whole.
  static void split_running_margin_ocr_spans(
      const cv::Mat& raster, float raster_height,
      const std::unordered_map<std::uint64_t, nimbel::common::Point>& axes,
      std::vector<nimbel::common::TextSpan>& spans);
};

}  // namespace morvent::utils
