#include "analysis/page_layout/page_layout_passes.h"
#include "model/vel_logger.h"

// Least forms of the passes that the band, margin, section and clause-repair parts of the page
// layout provide. Each keeps the page as it is, except that the margins take their defaults.
namespace morvent::core {
namespace {

// Default body margins, points.
constexpr float kDefaultSideMargin = 63.6f;
constexpr float kDefaultTopBottomMargin = 50.8f;

void log_skipped(const char* pass) { log_format(kLogDebug, "Page layout: {} is not built yet; skipped.", pass); }

}  // namespace

void PageLayoutPasses::find_header_footer_bands(nimbel::common::Page&) { log_skipped("header and footer bands"); }

void PageLayoutPasses::trim_ocr_margin_texts(nimbel::common::Page&) { log_skipped("OCR margin trim"); }

void PageLayoutPasses::repair_docx_clause_lists(std::vector<nimbel::common::PageObject>&, const nimbel::common::Rect&) {
  log_skipped("line-number list downgrade, dotted clause rebuild and numbered heading attachment");
}

void PageLayoutPasses::expand_docx_native_line_extents(nimbel::common::Page&, const PageLayout::LineWidthMeasure&) {
  log_skipped("native line extent measuring");
}

void PageLayoutPasses::append_page_sections(nimbel::common::ConvertType, nimbel::common::Page&) {
  log_skipped("section and column detection");
}

std::optional<std::pair<float, float>> PageLayoutPasses::pen_extent(const nimbel::common::PageObject&) {
  return std::nullopt;
}

void PageLayoutPasses::update_page_margin(nimbel::common::Page& page) {
  log_skipped("page margin measuring (default margins used)");
  page.left_margin = page.right_margin = kDefaultSideMargin;
  page.top_margin = page.bottom_margin = kDefaultTopBottomMargin;
}

}  // namespace morvent::core
