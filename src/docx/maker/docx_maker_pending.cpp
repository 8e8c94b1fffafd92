// The least forms of the maker's object writers: every word of a table is written as plain
// runs, one paragraph per text object; images,
// drawings, headers and footers are not written yet. Each group below is replaced as a
// whole when its writer lands.
#include "docx/maker/docx_maker.h"
#include "model/vel_logger.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::TextObject;
using razizov::model::Paragraph;

void log_not_written(const char* what) {
  morvent::log_format(morvent::kLogDebug, "DOCX {} are not written yet", what);
}

}  // namespace

// Tables: every cell's texts as paragraphs, in cell order.

void DocxMaker::make_table(nimbel::common::TableObject* table) {
  if (table == nullptr || table->rows < 1 || table->cols < 1) return;
  for (const auto& cell : table->cell_texts) {
    for (const auto& text : cell) make_text(&text, true);
  }
}

void DocxMaker::make_table(const nimbel::common::FatObject& fat,
                           nimbel::common::TableObject* table) {
  if (table == nullptr || table->rows < 1 || table->cols < 1) return;
  for (const auto& cell : table->cell_texts) {
    for (const auto& text : cell) make_text(fat, &text, true);
  }
}

// Headers and footers: no content yet.

void DocxMaker::make_header_content(razizov::model::Header*, const nimbel::common::Page&) {}

void DocxMaker::make_footer_content(razizov::model::Footer*, const nimbel::common::Page&) {}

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
