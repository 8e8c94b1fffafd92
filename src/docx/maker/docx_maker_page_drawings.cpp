#include "docx/maker/docx_maker.h"
#include "docx/maker/per_page_entry.h"

namespace morvent::conversion::docx {

// The page's prepared drawings, in emission order: path-visual pictures, drawing groups,
// drawing path groups, VML path shapes.
void DocxMaker::make_page_drawings() {
  if (const auto* images = page_entry(path_visual_images_, current_page_index_)) {
    for (const nimbel::common::ImageObject& image : *images) {
      if (!make_path_visual_drawing_group(&image)) {
        make_image(&image, SourceOutputContainer::kPathVisualImage, nullptr, 0);
      }
    }
  }
  if (const auto* groups = page_entry(drawing_groups_, current_page_index_)) {
    make_drawing_groups(*groups);
  }
  const auto* path_groups = borrowed_drawing_path_groups_ != nullptr
                                ? borrowed_drawing_path_groups_
                                : &drawing_path_groups_;
  if (const auto* groups = page_entry(path_groups, current_page_index_)) {
    make_drawing_path_groups(*groups);
  }
  if (const auto* shapes = page_entry(&vml_path_shapes_, current_page_index_)) {
    make_vml_path_shapes(*shapes);
  }
}

}  // namespace morvent::conversion::docx
