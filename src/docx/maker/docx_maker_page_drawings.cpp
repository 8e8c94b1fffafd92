/*
 * Writes the drawings prepared for the current page, called by make_page after the plain images
 * and before the annotation images.
 */
#include "docx/maker/docx_maker.h"

namespace morvent::conversion::docx {

const DocxPageOutputs* DocxMaker::current_page_outputs() const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (current_page_index_ < 0 || static_cast<std::size_t>(current_page_index_) >= page_outputs_.size()) {
    return nullptr;
  }
  return &page_outputs_[static_cast<std::size_t>(current_page_index_)];
}

// The page's prepared drawings, in emission order: path-visual pictures, drawing groups,
// drawing path groups, VML path shapes.
void DocxMaker::make_page_drawings() {
  const DocxPageOutputs* outputs = current_page_outputs();
  if (outputs == nullptr) return;
  for (const nimbel::common::ImageObject& image : outputs->path_visual_images) {
    // A picture that cannot become a drawing group is written as a plain image.
    if (!make_path_visual_drawing_group(&image)) {
      make_image(&image, SourceOutputContainer::kPathVisualImage, nullptr, 0);
    }
  }
  const auto index = static_cast<std::size_t>(current_page_index_);
  // The flag holds back these groups only; path groups and VML shapes are still passed on.
  if (!baseline_drawings_) make_drawing_groups(outputs->drawing_groups, outputs->drawing_group_tokens);
  make_drawing_path_groups(page_drawing_path_groups(index), page_drawing_path_group_tokens(index));
  make_vml_path_shapes(outputs->vml_path_shapes);
}

}  // namespace morvent::conversion::docx
