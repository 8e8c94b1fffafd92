#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "model/geometry.h"
#include "model/ocr_ink_rects.h"

namespace morvent::common {

class Converter;

// Geometry of a converter's OCR source lines, keyed by OCR source-line key, in page points
// (axes unscaled). Each accessor returns the converter's one map, creating it empty on first
// use; the map is shared with every caller and lives until the converter is destroyed and the
// last caller lets go. The maps themselves are used by their converter's thread only.
using OcrSourceLineAxes = std::unordered_map<std::uint64_t, nimbel::common::Point>;
using OcrSourceLineExtents = std::unordered_map<std::uint64_t, float>;

std::shared_ptr<OcrSourceLineAxes> get_ocr_source_line_axes(const Converter* converter);
std::shared_ptr<OcrSourceLineExtents> get_ocr_source_line_normal_extents(const Converter* converter);
std::shared_ptr<utils::OcrInkRects> get_ocr_source_line_ink_rects(const Converter* converter);
std::shared_ptr<OcrSourceLineExtents> get_ocr_source_line_ink_normal_extents(const Converter* converter);

// The four maps of one converter, held together by a pass that writes or reads them all.
struct OcrSourceLineRegistries {
  std::shared_ptr<OcrSourceLineAxes> axes;
  std::shared_ptr<OcrSourceLineExtents> normal_extents;
  std::shared_ptr<utils::OcrInkRects> ink_rects;
  std::shared_ptr<OcrSourceLineExtents> ink_normal_extents;
};
OcrSourceLineRegistries fetch_ocr_source_line_registries(const Converter* converter);

// Drops the converter's entries from every registry; the converter's destructor calls it.
void erase_ocr_source_line_registries(const Converter* converter);

}  // namespace morvent::common
