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

}  // namespace

void PageLayoutPasses::settle_docx_margin_distances(Page& page) {
  const float footer_bottom = lowest_footer_bottom(page);
  const bool footer_above_edge = page.page_height > 0.0f && footer_bottom > 0.0f && page.page_height > footer_bottom;
  if (footer_above_edge) page.bottom_margin = std::min(page.page_height - footer_bottom, page.bottom_margin);
  page.header_distance = std::max(page.top_margin - kMarginPartInset, 0.0f);
  float footer = std::max(page.bottom_margin - kMarginPartInset, 0.0f);
  if (footer_above_edge) footer = std::min(page.page_height - footer_bottom, footer);
  page.footer_distance = footer;
}

}  // namespace morvent::core
