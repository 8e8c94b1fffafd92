/*
 * Derives the four page margins from the content rectangle and the header and footer objects, then
 * rewrites the content rectangle from those margins. The rectangle is both input and result, so a
 * second call starts from the first call's output. Pages without sections, objects or a valid
 * content rectangle get fixed defaults and keep their rectangle.
 */
#include <algorithm>
#include <vector>

#include "analysis/page_layout/page_layout.h"

namespace morvent::core {

using nimbel::common::Page;
using nimbel::common::PageObject;

namespace {

constexpr float kDefaultSideMargin = 63.6f;
constexpr float kDefaultTopBottomMargin = 50.8f;
// A header ending less than this below the content top pulls the top margin up to it.
constexpr float kHeaderReach = 3.0f;
// Room left between the content bottom and a footer below it.
constexpr float kFooterClearance = 7.0f;
// Margins below this are written as 0.
constexpr float kSmallestMargin = 5.0f;

void set_default_margins(Page& page) {
  page.left_margin = kDefaultSideMargin;
  page.right_margin = kDefaultSideMargin;
  page.top_margin = kDefaultTopBottomMargin;
  page.bottom_margin = kDefaultTopBottomMargin;
}

bool any_valid(const std::vector<PageObject>& objects) {
  return std::any_of(objects.begin(), objects.end(), [](const PageObject& o) { return o.rect.valid(); });
}

float lowest_bottom(const std::vector<PageObject>& objects) {
  // The 0 returned when no object is valid looks like a header at the page's top edge, so the
  // caller also needs any_valid to tell the two apart.
  float bottom = 0.0f;
  for (const PageObject& o : objects) {
    if (o.rect.valid()) bottom = std::max(bottom, o.rect.bottom);
  }
  return bottom;
}

float highest_top(const std::vector<PageObject>& objects, float page_height) {
  float top = page_height;
  for (const PageObject& o : objects) {
    if (o.rect.valid()) top = std::min(top, o.rect.top);
  }
  return top;
}

float drop_small(float margin) { return margin < kSmallestMargin ? 0.0f : margin; }

}  // namespace

void PageLayout::update_page_margin(Page& page) {
  if (page.sections.empty() || page.objects.empty() || !page.content_rect.valid()) {
    set_default_margins(page);
    return;
  }
  float top = page.content_rect.top;
  float bottom = page.content_rect.bottom;
  const bool header = any_valid(page.header_objects);
  const float header_bottom = lowest_bottom(page.header_objects);
  // With the content top at 60, a header ending at 62 gives 62, while one ending at 70 gives
  // min(60, 50.8) = 50.8.
  top = header && header_bottom < top + kHeaderReach ? header_bottom : std::min(top, kDefaultTopBottomMargin);
  const bool footer = any_valid(page.footer_objects);
  const float footer_top = highest_top(page.footer_objects, page.page_height);
  bottom = footer && footer_top > bottom ? footer_top + kFooterClearance
                                         : std::max(bottom, page.page_height - kDefaultTopBottomMargin);
  const float bottom_margin = page.page_height - bottom;
  page.left_margin = drop_small(std::max(page.content_rect.left, 0.0f));
  page.right_margin = drop_small(std::max(page.page_width - page.content_rect.right, 0.0f));
  page.top_margin = drop_small(top);
  // Without a footer, height 800 and content bottom 700 give bottom 749.2, bottom_margin 50.8 and
  // a result of 25.4. Content running past the page end makes the value negative, which drop_small
  // turns into 0.
  page.bottom_margin = drop_small(footer ? bottom_margin : bottom_margin / 2.0f);
  page.content_rect = {page.left_margin, page.top_margin, page.page_width - page.right_margin,
                       page.page_height - page.bottom_margin};
}

}  // namespace morvent::core
