#pragma once

// Coloured areas behind page content that the visual sheet layout paints as cell fills: the
// tests that keep or refuse a fill, the colour behind a rectangle, and the mapping between
// page points and the pixels of the page raster.

#include <unordered_set>
#include <vector>

#include "model/geometry.h"
#include "model/page.h"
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
  // An opaque, unstroked, nonzero-winding fill with plain paint over a finite box.
  static bool is_simple_xlsx_background_fill(const nimbel::common::PathObject& path);
  // The page's raster at one pixel per point, BGR; empty when the page holds none.
  static cv::Mat get_visual_page_image(const nimbel::common::Page& page);
  // The page's backgrounds: captured paths, relevant captured and annotation fills, its own
  // rectangular or page-wide fills, and on an image-backed page the uniform coloured images
  // under content (put into `covered` when given). Paper and duplicates are left out.
  static std::vector<VisualBackground> collect_visual_backgrounds(
      const nimbel::common::Page& page, const std::vector<nimbel::common::PageObject*>& objects,
      const std::vector<nimbel::common::PathObject>* paths,
      const std::vector<nimbel::common::Fill>* fills,
      std::unordered_set<const nimbel::common::PageObject*>* covered);
  // The path is a simple fill that is a rectangle or covers at least 0.9 of the page.
  static bool is_page_background_path(const nimbel::common::PathObject& path,
                                      const nimbel::common::Rect& page);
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
