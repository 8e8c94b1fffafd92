#pragma once

// Pictures of a visual sheet page that overlap one another (an image and the vector art drawn
// over it) joined into one picture cut from the page raster.

#include <functional>
#include <vector>

#include "model/page_object.h"

namespace cv {
class Mat;
}

namespace morvent::conversion::xlsx {

class VisualImageMerge {
 public:
  // Joins the pictures of different kinds (raster and vector) that overlap by at least a fifth
  // of the smaller one, unless the union is large or a text, table, list or contents object
  // stands in it. The first member of a set takes the picture cut from `raster` (BGR, asked
  // only when two pictures exist) and the union rectangle; the others get an empty rectangle.
  static void merge_overlapping_images(std::vector<nimbel::common::PageObject*>& objects,
                                       const nimbel::common::Rect& page,
                                       const std::function<cv::Mat()>& raster);
};

}  // namespace morvent::conversion::xlsx
