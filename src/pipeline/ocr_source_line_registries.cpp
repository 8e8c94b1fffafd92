// The converter's OCR source-line geometry, shared with the passes that write it and read it.
#include "pipeline/ocr_source_line_registries.h"

#include "pipeline/converter.h"
#include "font/ocr/ocr_source_line_tables.h"
#include "pipeline/converter_ocr_state.h"

namespace morvent::common {
namespace {

template <typename Map>
std::shared_ptr<Map> make_empty_map() {
  auto map = std::make_shared<Map>();
  map->max_load_factor(1.0f);
  return map;
}

}  // namespace

// The order follows the fields of OcrSourceLineRegistries. Both extents maps have the same type,
// so swapping them would still compile.
OcrSourceLineRegistries make_ocr_source_line_registries() {
  return {make_empty_map<OcrSourceLineAxes>(), make_empty_map<OcrSourceLineExtents>(),
          make_empty_map<utils::OcrInkRects>(), make_empty_map<OcrSourceLineExtents>()};
}

// The converter is dereferenced unchecked here and in the accessors below, so it must not be null.
// What comes back is the converter's own map, not a copy: entries a caller adds are seen by the
// other holders.
std::shared_ptr<OcrSourceLineAxes> get_ocr_source_line_axes(const Converter* converter) {
  return converter->ocr_state().source_lines.axes;
}

std::shared_ptr<OcrSourceLineExtents> get_ocr_source_line_normal_extents(const Converter* converter) {
  return converter->ocr_state().source_lines.normal_extents;
}

std::shared_ptr<utils::OcrInkRects> get_ocr_source_line_ink_rects(const Converter* converter) {
  return converter->ocr_state().source_lines.ink_rects;
}

std::shared_ptr<OcrSourceLineExtents> get_ocr_source_line_ink_normal_extents(const Converter* converter) {
  return converter->ocr_state().source_lines.ink_normal_extents;
}

// Copies four shared pointers, not the maps behind them.
OcrSourceLineRegistries fetch_ocr_source_line_registries(const Converter* converter) {
  return converter->ocr_state().source_lines;
}

font::OcrSourceLineTables Converter::ocr_source_line_tables() const {
  const OcrSourceLineRegistries& registries = ocr_state_->source_lines;
  // The argument order differs from the struct's, with the ink maps first. Raw pointers share no
  // ownership, so the maps must live as long as the tables use them.
  return font::OcrSourceLineTables(registries.ink_rects.get(), registries.ink_normal_extents.get(),
                                   registries.axes.get(), registries.normal_extents.get());
}

}  // namespace morvent::common
