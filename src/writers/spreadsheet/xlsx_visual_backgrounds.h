#pragma once

// Coloured areas behind page content that the visual sheet layout paints as cell fills: the
// tests that keep or refuse a fill, the colour behind a rectangle, and the mapping between
// page points and the pixels of the page raster.

#include <vector>

#include "model/geometry.h"
#include "writers/spreadsheet/xlsx_visual_background.h"

namespace cv {
class Mat;
}

namespace morvent::conversion::xlsx {

// A region of raster pixels; all zero when there is none.
struct VisualPixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
};

// The pixel size of a raster.
struct VisualImageSize {
  int width = 0;
  int height = 0;
};

class VisualBackgrounds {
 public:
  // A light, nearly grey fill covering nearly the whole page: the sheet of paper itself.
  static bool is_xlsx_paper_background(const nimbel::common::Rect& rect,
                                       const nimbel::common::Rect& page_rect,
                                       const nimbel::common::Color& color);
  // The background covers at least half of the text line each way and holds its centre.
  static bool visual_background_covers_text_rect(const nimbel::common::Rect& background,
                                                 const nimbel::common::Rect& text);
  // The colour of the background that covers most of the rectangle (the smaller of equal
  // ones); null when none covers more than a fifth of it or holds its centre.
  static const nimbel::common::Color* find_visual_background_color(
      const nimbel::common::Rect& rect, const std::vector<VisualBackground>& backgrounds);
  static VisualPixelRect page_rect_to_image_rect(const nimbel::common::Rect& rect,
                                                 const nimbel::common::Rect& page_rect,
                                                 VisualImageSize size);
  static nimbel::common::Rect image_rect_to_page_rect(const VisualPixelRect& pixels,
                                                      const nimbel::common::Rect& page_rect,
                                                      VisualImageSize size);
  // The bounding box of the solid region of colours near `color` (BGR raster) that covers at
  // least a fifth of the seed the most; empty when none.
  static VisualPixelRect find_similar_background_region(const cv::Mat& image,
                                                        const VisualPixelRect& seed,
                                                        const nimbel::common::Color& color);
};

}  // namespace morvent::conversion::xlsx
