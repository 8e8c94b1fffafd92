// The least forms of the maker's object writers: every word of a text, list, table or
// table of contents is written as plain runs, one paragraph per text object; images,
// drawings, headers and footers are not written yet. Each group below is replaced as a
// whole when its writer lands.
#include "docx/maker/docx_maker.h"
#include "docx/maker/emu_rect.h"
#include "model/vel_logger.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::TextObject;
using razizov::model::Paragraph;

// Appends the text of every line of `text`, one run per span; lines are separated by a line
// break when they are kept, else by a space.
void append_plain_lines(Paragraph& paragraph, const TextObject& text, bool keep_line_breaks) {
  bool first = true;
  for (const auto& line : text.lines) {
    if (!first) {
      if (keep_line_breaks) {
        paragraph.appendLineBreak();
      } else {
        paragraph.appendText(" ");
      }
    }
    first = false;
    for (const auto& span : line.spans) {
      if (!span.text.empty()) paragraph.appendText(span.text);
    }
  }
}

void log_not_written(const char* what) {
  morvent::log_format(morvent::kLogDebug, "DOCX {} are not written yet", what);
}

}  // namespace

// Text blocks and text frames.

void DocxMaker::make_text(const TextObject* text, bool keep_line_breaks) {
  if (text == nullptr || text->lines.empty()) return;
  Paragraph& paragraph = doc_.appendParagraph();
  append_plain_lines(paragraph, *text, keep_line_breaks);
  current_paragraph_ = &paragraph;
}

void DocxMaker::make_text(const nimbel::common::FatObject& fat, const TextObject* text,
                          bool keep_line_breaks) {
  if (text == nullptr || text->lines.empty()) return;
  razizov::model::TextFrame* frame = fat.group_value == 1 ? single_column_fat_frame_ : nullptr;
  if (frame == nullptr && page_anchor_paragraph_ != nullptr) {
    frame = &append_text_frame(*page_anchor_paragraph_, emu_rect(text->rect), false, "", "", false);
  }
  if (frame == nullptr) {
    make_text(text, keep_line_breaks);
    return;
  }
  Paragraph& paragraph = frame->appendParagraph();
  append_plain_lines(paragraph, *text, keep_line_breaks);
  current_paragraph_ = &paragraph;
}

razizov::model::TextFrame& DocxMaker::append_text_frame(Paragraph& anchor,
                                                        const razizov::model::RectEmu& rect,
                                                        bool at_origin, std::string fill_colour,
                                                        std::string line_colour, bool vertical) {
  return anchor.appendTextFrame(rect, at_origin, std::move(fill_colour), std::move(line_colour),
                                vertical);
}

void DocxMaker::set_paragraph_style(Paragraph&, const TextObject&) {}

// Runs.

void DocxMaker::set_paragraph_text(Paragraph& paragraph, const TextObject& text, bool keep_line_breaks) {
  append_plain_lines(paragraph, text, keep_line_breaks);
}

void DocxMaker::set_text_style(razizov::model::Text& run, const nimbel::common::TextSpan& span, bool, bool) {
  run.style.bold = span.style.bold;
  run.style.italic = span.style.italic;
}

std::optional<int> docx_fat_text_anchor_relative_height(const nimbel::common::FatObject&) {
  return std::nullopt;
}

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
