// The geometry of OCR source lines that the OCR size passes read, from the converter's
// source-line registries.
#include "pipeline/converter.h"
#include "pipeline/ocr_source_line_registries.h"

namespace morvent::common {

font::OcrSourceLineTables Converter::ocr_source_line_tables() const {
  // The registries keep their maps until the converter is destroyed.
  const OcrSourceLineRegistries registries = fetch_ocr_source_line_registries(this);
  return font::OcrSourceLineTables(registries.ink_rects.get(), registries.ink_normal_extents.get(),
                                   registries.axes.get(), registries.normal_extents.get());
}

}  // namespace morvent::common
