#pragma once

namespace morvent::utils {

class PageScale {
 public:
  // Scale that keeps a page raster's longer side within kMaxRasterSide points: 1 for pages
  // that fit, else kMaxRasterSide / the longer side.
  static float get_docx_scale(float width, float height);

  static constexpr float kMaxRasterSide = 1417.5f;
};

}  // namespace morvent::utils
