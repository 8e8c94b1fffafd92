#pragma once

#include "model/image_object.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"

#include <optional>
#include <vector>

namespace cv {
class Mat;
}  // namespace cv

namespace morvent::base {

// Pixel size and scale of an annotation raster: at most 2.5 pixels per point, 32768 pixels a
// side and 67108864 pixels in all.
struct AnnotationRasterSize {
  double scale = 0.0;
  int width = 0;
  int height = 0;
};
// Nothing for a box of non-finite or non-positive sides, or one no scale fits.
std::optional<AnnotationRasterSize> annotation_raster_size(float width, float height);

// False for an empty raster, true for fewer than four channels, else whether any alpha is set.
bool annotation_pixmap_has_visible_alpha(const cv::Mat& raster);

// Whether the annotation's appearance becomes an image of the page: not for links, popups and
// FreeText that paints only text (that becomes text), and with quadrilaterals only for ink and
// widgets (the others become fills and strokes). Call under the engine lock.
bool annotation_renders_as_image(engine::FPDF_ANNOTATION annot);

// One figure per listed annotation whose rendering has visible alpha, flagged as an annotation
// image and ordered above every content object of the page; `page_matrix` and `page_height` are
// the page's display mapping, `document` the page's. Call under the engine lock.
std::vector<nimbel::common::ImageObject> render_annots(engine::FPDF_PAGE page,
                                                       engine::FPDF_DOCUMENT document,
                                                       const std::vector<int>& annot_indices,
                                                       const TextMatrix& page_matrix,
                                                       float page_height);

}  // namespace morvent::base
