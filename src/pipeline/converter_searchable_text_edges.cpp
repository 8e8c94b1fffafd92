// The text-edge pass of the searchable PDF and of OFD over the page picture: text lines fitted
// to the ink of the page they lie on.
#include "analysis/page/text_edge_alignment.h"
#include "analysis/page_layout/text_paint_order.h"
#include "pipeline/converter.h"
#include "utils/vel_cv_utils.h"

namespace morvent::common {

void Converter::align_searchable_text_edges(nimbel::common::Page& page) const {
  using nimbel::common::ConvertType;
  const bool searchable_pdf = convert_type == ConvertType::kSearchablePdf && !options.image_layer;
  const bool ofd_over_picture = convert_type == ConvertType::kOfd && options.image_layer;
  if (!(searchable_pdf || ofd_over_picture) || !page.page_image.has_data()) return;
  const nimbel::common::ImageObject bitmap = utils::VelCVUtils::get_page_image_object(page);
  const auto align = [&](std::vector<nimbel::common::PageObject>& objects) {
    for (nimbel::common::PageObject& object : objects) {
      utils::TextPaintOrder::for_each_text_object(object, [&](nimbel::common::TextObject& text) {
        utils::TextEdgeAlignment::align_searchable_text_object_edges(text, bitmap);
      });
    }
  };
  for (auto& section : page.sections) {
    for (auto& column : section.columns) align(column.objects);
  }
  for (auto& frame : page.fat_objects) align(frame.members);
  align(page.header_objects);
  align(page.footer_objects);
}

}  // namespace morvent::common
