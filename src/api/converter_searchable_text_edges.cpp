// The searchable PDF's text-edge pass: OCR lines fitted to the ink of the page they lie on.
#include "analysis/page/text_edge_alignment.h"
#include "analysis/page/text_paint_order.h"
#include "api/converter.h"
#include "utils/vel_cv_utils.h"

namespace morvent::common {

void Converter::align_searchable_text_edges(nimbel::common::Page& page) const {
  if (convert_type != nimbel::common::ConvertType::kSearchablePdf || options.image_layer || !page.page_image.has_data()) {
    return;
  }
  const nimbel::common::ImageObject bitmap = utils::VelCVUtils::get_page_image_object(page);
  const auto align = [&](nimbel::common::TextObject& text) {
    utils::TextEdgeAlignment::align_searchable_text_object_edges(text, bitmap);
  };
  utils::TextPaintOrder::for_each_page_text_object(page, align);
}

}  // namespace morvent::common
