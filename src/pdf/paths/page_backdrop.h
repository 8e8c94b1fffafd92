#pragma once

#include <cstdint>
#include <optional>

#include "model/page.h"

namespace morvent::utils {

// A coloured fill under everything else of a page: its paint-order end and colour.
struct PageBackdrop {
  int32_t paint_end = 0;
  nimbel::common::Color color;
};

// Tests for the paper a page paints first (a white or coloured full-page fill) and for a page's
// own background picture.
class PageBackdropTests {
 public:
  // Opaque, each channel 252 to 255, channels at most 3 apart.
  static bool is_paper_white_page_color(const nimbel::common::Color& color);
  // Filled, not stroked, no soft mask, opaque, normal blend, valid box.
  static bool is_opaque_backdrop_fill(const nimbel::common::PathObject& path);
  static bool is_default_white_page_backdrop(const nimbel::common::PathObject& path, const nimbel::common::Page& page);
  // An opaque fill covering at least 95 % of the page.
  static bool is_full_page_backdrop(const nimbel::common::PathObject& path, const nimbel::common::Page& page);

  // End of the run of paper-white fills that starts at paint order 0, when no text or image is
  // painted within it.
  static std::optional<uint32_t> leading_page_backdrop_paint_end(const nimbel::common::Page& page,
                                                                 const nimbel::common::PathComponents& paths);
  // The last full-page opaque fill painted before any text, when everything painted no later
  // lies on it.
  static std::optional<PageBackdrop> leading_page_backdrop(const nimbel::common::Page& page,
                                                           const nimbel::common::PathComponents& paths);

  // An image marked as page background, anchored, exactly covering the page.
  static bool is_page_background_image(const nimbel::common::PageObject& object, const nimbel::common::Page& page);
  static bool is_page_background_image(const nimbel::common::ImageObject& image, const nimbel::common::Page& page);
};

}  // namespace morvent::utils
