// Image files of a page and their `img` elements.
#include <cmath>
#include <filesystem>
#include <string>

#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"
#include "writers/presentation/html_converter.h"
#include "writers/presentation/html_css.h"

namespace morvent::conversion::html {

namespace {

using velhtml::HtmlCss;
using velhtml::HtmlElementType;

// An empty style leaves the attribute out, so the image stays in the normal flow.
void append_img(velhtml::HtmlElement parent, const std::string& src, const std::string& style) {
  velhtml::HtmlElement img(parent.node(), HtmlElementType::kImg);
  img.SetCommonAttribute("src", src);
  if (!style.empty()) img.SetStyle(style);
}

}  // namespace

std::string Html::save_image(const nimbel::common::ImageObject& image, int n) const {
  // The page counter and n together make the name, so n must be unique within a page: image 3
  // while the counter is 2 becomes "2_3.png".
  const std::string name = std::to_string(image_page_counter_) + "_" + std::to_string(n) + ".png";
  const std::string path = html_output_folder_ + "/" + name;
  if (!utils::VelCVUtils::save_image_by_object(image, path)) {
    log_format(kLogWarning, "Save HTML image failed; the image is left out. path={}", path);
    // The empty result tells callers to add no element, so the page never links to an image that
    // was not saved.
    return {};
  }
  std::error_code error;
  // The link depends on where the HTML file lies. A page file inside the images folder needs only
  // the name, while a single output file beside that folder needs "report/2_3.png".
  if (navigation_frames_ || (split_pages_ && !first_page_) ||
      !std::filesystem::is_directory(html_output_folder_, error)) {
    return name;
  }
  return std::filesystem::path(html_output_folder_).filename().string() + "/" + name;
}

void Html::append_image(HtmlElement parent, const nimbel::common::ImageObject& image, int n) {
  append_image_at(parent, image, n, image.rect);
}

void Html::append_image_at(HtmlElement parent, const nimbel::common::ImageObject& image, int n,
                           const nimbel::common::Rect& rect) {
  const std::string src = save_image(image, n);
  // Only the height is given with the position, so the browser works out the width from the
  // picture's proportions.
  if (!src.empty()) append_img(parent, src, HtmlCss::object_location_to_css(rect, true));
}

void Html::append_image(HtmlElement parent, const nimbel::common::PageObject& object, int n,
                        bool use_rect, const nimbel::common::Rect& rect) {
  // The image pointer is dereferenced unchecked; the object must hold an image.
  const std::string src = save_image(*object.get_image(), n);
  if (src.empty()) return;
  append_img(parent, src,
             HtmlCss::object_location_to_css(use_rect ? rect : object.rect, true) + "z-index: " +
                 std::to_string(object.tag) + ";");
}

void Html::append_flow_image(HtmlElement parent, const nimbel::common::PageObject& object, int n) {
  const std::string src = save_image(*object.get_image(), n);
  if (!src.empty()) append_img(parent, src, {});
}

}  // namespace morvent::conversion::html
