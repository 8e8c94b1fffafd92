// The least forms of the maker's object writers: images, drawings and the pictures of
// headers and footers are not written yet. Each group below is replaced as a
// whole when its writer lands.
#include "docx/maker/docx_maker.h"
#include "model/vel_logger.h"

namespace morvent::conversion::docx {

namespace {

using razizov::model::Paragraph;

void log_not_written(const char* what) {
  morvent::log_format(morvent::kLogDebug, "DOCX {} are not written yet", what);
}

}  // namespace

// Header and footer pictures: not written yet.

void DocxMaker::make_headerfooter_image(Paragraph&, const nimbel::common::ImageObject* image,
                                        razizov::model::Header*, razizov::model::Footer*) const {
  if (image != nullptr) log_not_written("header and footer pictures");
}

// Images and drawings: not written yet.

void DocxMaker::make_image(const nimbel::common::ImageObject* image, SourceOutputContainer,
                           Paragraph*, float) {
  if (image != nullptr) log_not_written("images");
}

bool DocxMaker::make_path_visual_drawing_group(const nimbel::common::ImageObject*) {
  return false;
}

bool DocxMaker::make_annotation_drawing_group(const nimbel::common::ImageObject*) {
  return false;
}

void DocxMaker::make_drawing_groups(
    const std::vector<razizov::model::DrawingGroupProperties>& groups) {
  if (!groups.empty()) log_not_written("drawing groups");
}

void DocxMaker::make_drawing_path_groups(
    const std::vector<razizov::model::DrawingPathGroupProperties>& groups) {
  if (!groups.empty()) log_not_written("drawing path groups");
}

void DocxMaker::make_vml_path_shapes(
    const std::vector<razizov::model::VmlPathShapeProperties>& shapes) {
  if (!shapes.empty()) log_not_written("VML path shapes");
}

}  // namespace morvent::conversion::docx
