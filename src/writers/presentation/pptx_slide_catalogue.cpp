#include <algorithm>
#include <cstdint>

#include "analysis/text/object_text.h"
#include "model/ooxml_units.h"
#include "model/string_utils.h"
#include "writers/presentation/pptx_slide_writer.h"
#include "writers/presentation/pptx_units.h"

namespace velppt {

namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::TextObject;

// 100 x the whole points of the larger of the entry's tallest span and its line spacing.
int entry_line_spacing(const TextObject& text) {
  float height = text.line_spacing;
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) height = std::max(height, span.style.line_height);
  }
  return truncate_to_int(static_cast<double>(truncate_to_int(height)) * 100.0);
}

void append_plain_run(pugi::xml_node paragraph, const std::string& text) {
  pugi::xml_node run = paragraph.append_child("a:r");
  run.append_child("a:rPr");
  run.append_child("a:t").text() = text.c_str();
}

}  // namespace

void SlideWriter::add_catalogue(CatalogueObject* catalogue) {
  pugi::xml_node tree = shape_tree();
  if (!catalogue || !tree) return;
  const auto& r = catalogue->rect;
  TextBoxStyle style;
  style.creation_id = false;
  pugi::xml_node body =
      append_text_box(tree, {r.left, r.top, r.right - r.left, r.bottom - r.top}, style);
  for (CatalogueObject::CatalogueBody& entry : catalogue->entries) {
    pugi::xml_node paragraph = body.append_child("a:p");
    const TextObject& text = entry.text;
    if (entry.page_number < 0) {
      const std::vector<std::vector<std::string>> rows = morvent::utils::running_span_texts(text);
      for (std::size_t l = 0; l < text.lines.size(); ++l) {
        for (std::size_t k = 0; k < text.lines[l].spans.size(); ++k) {
          add_run_to_paragraph(paragraph, text.lines[l].spans[k], rows[l][k]);
        }
      }
      continue;
    }
    pugi::xml_node properties = paragraph.append_child("a:pPr");
    properties.append_attribute("algn") = "l";
    properties.append_attribute("marL") = std::max(0, to_emu(text.left_indent));
    append_line_spacing(properties, entry_line_spacing(text));
    pugi::xml_node tab = properties.append_child("a:tabLst").append_child("a:tab");
    tab.append_attribute("pos") =
        round_half_away((text.rect.right - text.rect.left + text.left_indent) * double{nimbel::common::kEmuPerPoint});
    tab.append_attribute("algn") = "r";
    append_plain_run(paragraph, excape_xml(morvent::utils::StringUtils::wide_to_utf8(entry.title)));
    append_plain_run(paragraph, "\t");  // a run holds only text: the tab is a character
    append_plain_run(paragraph, "PAGE" + std::to_string(entry.page_number));
  }
}

}  // namespace velppt
