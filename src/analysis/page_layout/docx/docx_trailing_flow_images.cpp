/*
 * Walks each column of the page's last section from its end and switches the closing images to
 * anchored placement, stopping at the first flow object that is not such an image.
 */
#include "analysis/page_layout/docx/docx_trailing_flow_images.h"

#include "analysis/page_layout/docx/docx_flow_geometry.h"

namespace morvent::core {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::ImageWrapType;
using nimbel::common::PageObject;

constexpr int32_t kAnchored = 0;

// The flowing image that the DOCX maker anchors to the page.
ImageObject* page_anchored_flow_image(PageObject& object) {
  auto* image = object.get_image();
  if (image == nullptr || !is_docx_flow_object(object)) return nullptr;
  const bool in_paragraph = image->wrap_type == ImageWrapType::kInline || image->wrap_type == ImageWrapType::kTopAndBottom;
  return in_paragraph ? nullptr : image;
}

void anchor_trailing_images(std::vector<PageObject>& objects) {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    // Objects outside the flow are passed over and do not end the walk.
    if (!is_docx_flow_object(*it)) continue;
    ImageObject* image = page_anchored_flow_image(*it);
    // For image A, text, image B, only B changes: A still has flow content after it.
    if (image == nullptr) return;
    image->placement_mode = kAnchored;
  }
}

}  // namespace

void anchor_docx_trailing_flow_images(nimbel::common::Page& page) {
  if (page.sections.empty()) return;
  for (auto& column : page.sections.back().columns) anchor_trailing_images(column.objects);
}

}  // namespace morvent::core
