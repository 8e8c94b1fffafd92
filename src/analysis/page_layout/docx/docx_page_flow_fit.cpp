#include <algorithm>
#include <optional>

#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_flow_overflow.h"
#include "analysis/page_layout/docx/docx_flow_stacked_lines.h"
#include "analysis/page_layout/docx/docx_flow_units.h"
#include "analysis/page_layout/page_layout.h"

namespace morvent::core {
namespace {

using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Section;

struct FlowTotals {
  int64_t end = 0;           // estimated end of the flow, page twips
  int64_t table_excess = 0;  // the part of the flow that tables add to their source boxes
};

FlowTotals estimate_flow(Page& page, int64_t top) {
  FlowTotals totals{top, 0};
  for (Section& section : page.sections) {
    int64_t tallest = 0;
    int64_t excess = 0;
    for (auto& column : section.columns) {
      const DocxFlowColumnAccount account = account_docx_column_flow(column);
      tallest = std::max(tallest, account.flow_height);
      excess = std::max(excess, account.table_excess);
    }
    totals.end += tallest;
    totals.table_excess += excess;
  }
  return totals;
}

// How far the source places flow objects (or a section top) below the limit; at least 0.
int64_t source_overrun(const Page& page, int64_t limit) {
  int64_t overrun = 0;
  for (const Section& section : page.sections) {
    const auto top = docx_twips(section.rect.top);
    if (!section.rect.valid() || !top) continue;
    int64_t end = *top;
    for (const auto& column : section.columns) {
      for (const PageObject& object : column.objects) {
        if (!is_docx_flow_object(object)) continue;
        if (const auto bottom = docx_twips(get_docx_flow_bottom(object))) end = std::max(end, *bottom);
      }
    }
    overrun = std::max(overrun, end - limit);
  }
  return overrun;
}

// Every page carries a footer story, and a footer takes at least 1 mm above the page bottom
// in Word renderers even when it is empty and the bottom margin is smaller.
constexpr float kSmallestFooterPoints = 72.0f / 25.4f;

}  // namespace

void PageLayout::fit_docx_page_flow_to_export_sections(Page& page) {
  if (page.page_height <= 0.0f) return;
  const float top = std::max(page.top_margin, 0.0f);
  const float bottom = std::max(page.bottom_margin, 0.0f);
  const float flow_bottom = std::max(bottom, kSmallestFooterPoints);
  const auto body = docx_twips(std::max(page.page_height - top - flow_bottom, 0.0f));
  const auto top_twips = docx_twips(top);
  if (!body || !top_twips) return;
  const int64_t available = *body - docx_flow_rounding_reserve_twips(page);
  if (available < 1) return;
  const int64_t limit = *top_twips + available;
  const FlowTotals totals = estimate_flow(page, *top_twips);
  const int64_t overflow = std::max(totals.end - limit, source_overrun(page, limit));
  if (overflow < 1) return;
  const int64_t after_whitespace = rebalance_docx_section_flow_overflow(page.sections, overflow);
  const int64_t rest =
      rebalance_docx_section_flow_overflow(page.sections, after_whitespace, account_docx_column_stacked_lines);
  const int64_t cut = std::min(totals.table_excess, rest);
  if (cut < 1) return;
  // Only the part of the overflow that tables cause lowers the bottom margin.
  if (const auto bottom_twips = docx_twips(bottom)) {
    page.bottom_margin = static_cast<float>(std::max<int64_t>(*bottom_twips - cut, 0)) / 20.0f;
  }
}

}  // namespace morvent::core
