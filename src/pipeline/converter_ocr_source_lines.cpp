// The geometry of OCR source lines that the OCR size passes read. The converter keeps the ink
// box of every source line; the axes and extents across the line are not recorded in this
// build, so the passes fall back to the line boxes for them.
#include "pipeline/converter.h"
#include "pipeline/ocr_source_line_registries.h"

namespace morvent::common {

font::OcrSourceLineTables Converter::ocr_source_line_tables() const {
  return font::OcrSourceLineTables(get_ocr_source_line_ink_rects(this).get(), nullptr, nullptr, nullptr);
}

}  // namespace morvent::common
