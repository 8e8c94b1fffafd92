#pragma once

#include "model/geometry.h"
#include "model/text_model.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace morvent::utils {

// Where the ink of OCR lines lies on the page raster, keyed by OCR line key.
class OcrLineInk {
 public:
  using LineKey = std::uint64_t;

  // The span's OCR line key: its source-line id, else the key held in its source-font field;
  // 0 when it has none.
  static LineKey ocr_line_key(const nimbel::common::TextSpan& span);

  // The whole pixels (x, y, width, height) that a rect of raster coordinates covers, clipped
  // to the image: floor of left and top, ceil of right and bottom. Empty (all zero) for an
  // invalid rect, an empty image or a rect wholly outside it.
  static cv::Rect image_rect_for_source_rect(const nimbel::common::Rect& rect, const cv::Mat& image);

  // Measures, for every line key of the OCR spans, the tight box of its ink and its ink
  // thickness across the reading direction (the median over its characters), in raster
  // pixels. `axis_points` holds the reading direction of a line (x right, y up). Both outputs
  // are added to. Nothing is measured on an empty image, one that is not 8-bit, or one of 2 or
  // more than 4 channels.
  static void measure_ocr_line_ink_rects(
      const cv::Mat& image, const std::vector<nimbel::common::TextSpan>& spans,
      const std::unordered_map<LineKey, nimbel::common::Point>& axis_points,
      std::unordered_map<LineKey, nimbel::common::Rect>& ink_rects,
      std::unordered_map<LineKey, float>& normal_extents);

  // Splits the ink inside `rect` into column clusters, left to right, all spanning the rows
  // from the first to the last inked row. Clears `clusters`; true when at least one is found.
  static bool measure_ocr_line_ink_clusters(const cv::Mat& image, const nimbel::common::Rect& rect,
                                            std::vector<nimbel::common::Rect>& clusters);
};

}  // namespace morvent::utils
