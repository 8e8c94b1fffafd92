#pragma once

#include "pdf/engine/pdfium_api.h"

#include <cstdint>

namespace morvent::base {

// Result of one page's repair.
struct WidgetRepairCounts {
  std::int32_t inspected = 0;  // widget annotations on the page
  std::int32_t malformed = 0;  // widgets found malformed
  std::int32_t repaired = 0;
  std::int32_t failed = 0;
};

// Regenerates the malformed text-field appearances of a loaded page: a field whose normal
// appearance shows its plain single-byte Western value through a font whose CMap reads those
// bytes as fewer characters. The regeneration is tried on an in-memory copy of the document
// first and applied to `document` only for the widgets whose new appearance changed, shows text
// and is no longer malformed; every other widget is left exactly as it was. `page_number` is
// the 1-based number of `page` in `document`. Takes the engine lock; writes no file.
WidgetRepairCounts repair_malformed_widget_appearances(engine::FPDF_DOCUMENT document,
                                                       engine::FPDF_PAGE page, int page_number);

}  // namespace morvent::base
