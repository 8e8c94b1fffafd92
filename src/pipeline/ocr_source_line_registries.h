#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "model/geometry.h"
#include "model/ocr_ink_rects.h"

namespace morvent::common {

class Converter;

// Geometry of a converter's OCR source lines, keyed by OCR source-line key, in page points
// (axes unscaled). The converter owns one map of each kind from its construction; each accessor
// shares it with the caller, so a caller's copy outlives the converter. The maps themselves are
// used by their converter's thread only.
using OcrSourceLineAxes = std::unordered_map<std::uint64_t, nimbel::common::Point>;
using OcrSourceLineExtents = std::unordered_map<std::uint64_t, float>;

// The four maps of one converter, held together by a pass that writes or reads them all.
struct OcrSourceLineRegistries {
  std::shared_ptr<OcrSourceLineAxes> axes;
  std::shared_ptr<OcrSourceLineExtents> normal_extents;
  std::shared_ptr<utils::OcrInkRects> ink_rects;
  std::shared_ptr<OcrSourceLineExtents> ink_normal_extents;
};

// Four new empty maps.
OcrSourceLineRegistries make_ocr_source_line_registries();

std::shared_ptr<OcrSourceLineAxes> get_ocr_source_line_axes(const Converter* converter);
std::shared_ptr<OcrSourceLineExtents> get_ocr_source_line_normal_extents(const Converter* converter);
std::shared_ptr<utils::OcrInkRects> get_ocr_source_line_ink_rects(const Converter* converter);
std::shared_ptr<OcrSourceLineExtents> get_ocr_source_line_ink_normal_extents(const Converter* converter);
OcrSourceLineRegistries fetch_ocr_source_line_registries(const Converter* converter);

}  // namespace morvent::common
