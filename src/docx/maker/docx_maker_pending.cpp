// The least forms of the maker's object writers: every word of a text, list, table or
// table of contents is written as plain runs, one paragraph per text object; images,
// drawings, headers and footers are not written yet. Each group below is replaced as a
// whole when its writer lands.
#include "docx/maker/docx_maker.h"
#include "docx/maker/emu_rect.h"
#include "model/string_utils.h"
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

TextObject titled_text(const std::wstring& title) {
  TextObject text;
  nimbel::common::TextLine line;
  nimbel::common::TextSpan span;
  span.text = utils::StringUtils::wide_to_utf8(title);
  line.spans.push_back(std::move(span));
  text.lines.push_back(std::move(line));
  return text;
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

// Lists: each item's marker and text as one paragraph.

namespace {

TextObject list_item_text(const nimbel::common::ListObject& list, std::size_t item) {
  TextObject text;
  if (item < list.marker_objects.size()) text.lines = list.marker_objects[item].lines;
  if (!text.lines.empty() && !list.item_objects[item].lines.empty()) {
    text.lines.back().spans.emplace_back().text = " ";
  }
  const auto& body = list.item_objects[item].lines;
  text.lines.insert(text.lines.end(), body.begin(), body.end());
  return text;
}

}  // namespace

void DocxMaker::make_list(nimbel::common::ListObject* list) {
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->item_objects.size(); ++i) {
    const TextObject item = list_item_text(*list, i);
    make_text(&item, true);
  }
}

void DocxMaker::make_list(const nimbel::common::FatObject& fat,
                          nimbel::common::ListObject* list) {
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->item_objects.size(); ++i) {
    const TextObject item = list_item_text(*list, i);
    make_text(fat, &item, true);
  }
}

void DocxMaker::collect_export_chain_numbering_states() {
  // Lists are written without numbering, so no chain carries a state.
  export_chain_numbering_states_.clear();
}

// Tables of contents: the heading, then each entry's text (its title when it has no lines).

namespace {

TextObject catalogue_entry_text(const nimbel::common::CatalogueObject::CatalogueBody& entry) {
  if (!entry.text.lines.empty()) return entry.text;
  return titled_text(entry.page_text.empty() ? entry.title : entry.title + L" " + entry.page_text);
}

}  // namespace

void DocxMaker::make_catalogue(nimbel::common::CatalogueObject* catalogue) {
  if (catalogue == nullptr) return;
  make_text(&catalogue->heading, true);
  for (const auto& entry : catalogue->entries) {
    const TextObject text = catalogue_entry_text(entry);
    make_text(&text, true);
  }
}

void DocxMaker::make_catalogue(const nimbel::common::FatObject& fat,
                               nimbel::common::CatalogueObject* catalogue) {
  if (catalogue == nullptr) return;
  make_text(fat, &catalogue->heading, true);
  for (const auto& entry : catalogue->entries) {
    const TextObject text = catalogue_entry_text(entry);
    make_text(fat, &text, true);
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
