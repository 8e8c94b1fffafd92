#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/geometry.h"
#include "model/text_model.h"

namespace morvent::utils {

// How thick an OCR source line is across its reading direction.
class OcrLineNormalExtents {
 public:
  // Per OCR source-line key of `spans`: the extent of the union of the lines' boxes (source-line
  // box when valid, else the span box) across the line's axis in `axes`, or the smaller side of
  // the union without a usable axis. Only positive finite extents are kept; units are those of
  // the spans.
  static std::unordered_map<std::uint64_t, float> collect_ocr_source_line_normal_extents(
      const std::vector<nimbel::common::TextSpan>& spans,
      const std::unordered_map<std::uint64_t, nimbel::common::Point>& axes);
};

}  // namespace morvent::utils
