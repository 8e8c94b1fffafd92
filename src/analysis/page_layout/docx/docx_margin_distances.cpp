#include <algorithm>

#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::Page;

// Word keeps the header and the footer this far (4 mm, in points) inside the top and bottom
// margins.
constexpr float kMarginPartInset = 11.338583f;

// The lowest bottom of the footer objects with valid rectangles; 0 when there is none.
float lowest_footer_bottom(const Page& page) {
  float lowest = 0.0f;
  for (const auto& object : page.footer_objects) {
    if (object.rect.valid()) lowest = std::max(lowest, object.rect.bottom);
  }
  return lowest;
}

bool footer_above_edge(const Page& page, float footer_bottom) {
  return page.page_height > 0.0f && footer_bottom > 0.0f && page.page_height > footer_bottom;
}

// A recognised page image full of vector paths gets no bottom margin: its body runs to the edge.
bool bottomless(const Page& page) { return page.is_ocr_page && page.has_too_many_paths; }

}  // namespace

float PageLayoutPasses::settle_docx_bottom_margin(Page& page) {
  const float entry = page.bottom_margin;
  float bottom = bottomless(page) ? 0.0f : entry;
  const float footer_bottom = lowest_footer_bottom(page);
  if (footer_above_edge(page, footer_bottom)) bottom = std::min(page.page_height - footer_bottom, bottom);
  page.bottom_margin = bottom;
  return entry;
}

void PageLayoutPasses::settle_docx_margin_distances(Page& page, float entry_bottom_margin) {
  page.header_distance = std::max(page.top_margin - kMarginPartInset, 0.0f);
  const float bottom = bottomless(page) ? entry_bottom_margin : page.bottom_margin;
  float footer = std::max(bottom - kMarginPartInset, 0.0f);
  const float footer_bottom = lowest_footer_bottom(page);
  if (footer_above_edge(page, footer_bottom)) footer = std::min(page.page_height - footer_bottom, footer);
  page.footer_distance = footer;
}

}  // namespace morvent::core
