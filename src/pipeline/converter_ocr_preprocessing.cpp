// The page image before OCR: turned upright and flattened by the AI models when asked.
#include <opencv2/core.hpp>

#include <utility>

#include "ai/ordaxis_model.h"
#include "pipeline/converter.h"
#include "model/page.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "utils/vel_cv_utils.h"

namespace morvent::common {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Page;
using utils::VelCVUtils;

// The page size and image rect from the page image's pixels at the page's scale.
void update_page_geometry_from_background(Page& page) {
  // An empty view leaves the old page size and image rect in place.
  const cv::Mat view = VelCVUtils::image_object_to_mat_view(page.page_image);
  if (view.empty()) return;
  // A zero, negative or NaN scale counts as 1. The scale is page units per pixel: 2000 columns at
  // 0.5 give a page width of 1000.
  const float scale = page.image_scale > 0.0f ? page.image_scale : 1.0f;
  page.page_width = float(view.cols) * scale;
  page.page_height = float(view.rows) * scale;
  page.page_image.rect = {0, 0, page.page_width, page.page_height};
}

// Turns the page image against the detected clockwise orientation, to the nearest quarter.
void turn_upright(Page& page, int angle) {
  // The remainder of a negative angle is negative in C++, so 360 is added and the result reduced
  // again: -90 becomes 270.
  const int degrees = ((angle % 360) + 360) % 360;
  if (degrees < 45 || degrees >= 315) return;
  // The turn undoes the detected one: 45 to 134 degrees turns counterclockwise, 135 to 224 turns
  // by half, 225 to 314 turns clockwise.
  const cv::RotateFlags turn = degrees < 135   ? cv::ROTATE_90_COUNTERCLOCKWISE
                               : degrees < 225 ? cv::ROTATE_180
                                               : cv::ROTATE_90_CLOCKWISE;
  cv::Mat upright;
  cv::rotate(VelCVUtils::image_object_to_mat_view(page.page_image), upright, turn);
  ImageObject turned;
  VelCVUtils::mat_to_image_object(upright, turned, {});
  page.page_image = std::move(turned);
  // The picture was built with an empty rect, and a quarter turn swaps rows and columns, so page
  // size and rect are recomputed from the new pixels.
  update_page_geometry_from_background(page);
}

}  // namespace

bool Converter::has_ocr_image_preprocessing() const {
  return options.ocr && (options.ocr_auto_orientation || options.ocr_dewarp);
}

// Returns kSuccess even when a model fails; the failure is logged and the page image stays as it
// was. Orientation runs first, so the dewarp model gets the upright image.
int Converter::preprocess_ocr_image(Page& page) {
  if (!has_ocr_image_preprocessing()) return base::kSuccess;
  model::OrdaxisModel& models = model::OrdaxisModel::get_instance();
  if (options.ocr_auto_orientation) {
    int angle = 0;
    float score = 0.0f;
    const int status = models.classify_document_orientation(page.page_image, &angle, &score);
    if (status == 0) {
      turn_upright(page, angle);
    } else {
      log_format(kLogWarning, "Page orientation not found; the page is read as it is. page={} code={}",
                 page.number, status);
    }
  }
  if (options.ocr_dewarp) {
    ImageObject flat;
    const int status = models.dewarp_v2(page.page_image, flat);
    if (status == 0) {
      // The flattened image may differ in pixel size, so the geometry is refreshed after the swap,
      // at the unchanged scale.
      page.page_image = std::move(flat);
      update_page_geometry_from_background(page);
    } else {
      log_format(kLogWarning, "Page not dewarped; the page is read as it is. page={} code={}", page.number,
                 status);
    }
  }
  return base::kSuccess;
}

}  // namespace morvent::common
