#include "analysis/page_layout/page_layout_passes.h"
#include "model/vel_logger.h"

// Least forms of page layout passes not built yet: each keeps the page as it is.
namespace morvent::core {
namespace {

void log_skipped(const char* pass) { log_format(kLogDebug, "Page layout: {} is not built yet; skipped.", pass); }

}  // namespace

void PageLayoutPasses::expand_docx_native_line_extents(nimbel::common::Page&, const PageLayout::LineWidthMeasure&) {
  log_skipped("native line extent measuring");
}

void PageLayout::refresh_docx_flow_right_space_to_column(const nimbel::common::Rect&,
                                                         std::vector<nimbel::common::PageObject>&) {
  log_skipped("column flow right space refresh");
}

void PageLayout::normalize_docx_ocr_upright_vertical_captions(nimbel::common::Page&) {
  log_skipped("upright vertical OCR caption normalisation");
}

}  // namespace morvent::core
