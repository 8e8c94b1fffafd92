/*
 * Turns the spans of text lines into DrawingML runs inside a paragraph the caller supplies. A line
 * is walked span by span: a plain span becomes a run at once, while neighbouring links to one
 * target wait in a group that is written under a single relationship. Both kinds of run get their
 * size, style, colour and typeface from the same helper.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "analysis/text/object_text.h"
#include "ooxml/docx_link_target.h"
#include "writers/presentation/pptx_slide_writer.h"
#include "writers/presentation/pptx_units.h"

namespace velppt {

namespace {

using nimbel::common::Style;
using nimbel::common::TextSpan;

constexpr int kMinFontSize = 100;     // hundredths of a point; smaller sizes are written as this
constexpr int kMinSizeKept = 101;
constexpr int kMaxFontSize = 400000;  // largest DrawingML text size
constexpr int kMaxCharSpacing = 400000;

int font_size_value(const Style& style) {
  // The scale acts as a percentage, which also yields hundredths of a point: 80 times 12 pt is
  // 960, or 9.6 pt. A product of 50 is raised to 100.
  const int size = truncate_to_int(static_cast<float>(style.horizontal_scale) * style.font_size);
  return size < kMinSizeKept ? kMinFontSize : std::min(size, kMaxFontSize);
}

// The attributes from "sz" to "spc" and the colour and font children of a run's "a:rPr".
void write_run_properties(pugi::xml_node properties, const Style& style, const std::string& typeface) {
  properties.append_attribute("sz") = font_size_value(style);
  properties.append_attribute("b") = style.bold ? "1" : "0";
  properties.append_attribute("i") = style.italic ? "1" : "0";
  if (style.small_caps) properties.append_attribute("cap") = "small";
  if (style.strike_through) properties.append_attribute("strike") = style.double_strike ? "dblStrike" : "sngStrike";
  if (style.underline || style.overline) {
    // Overline wins and is written as a wavy underline; the double form is reached only when
    // underline is set without overline.
    properties.append_attribute("u") = style.overline ? "wavy" : style.double_underline ? "dbl" : "sng";
  }
  properties.append_attribute("spc") =
      std::clamp(truncate_to_int(style.char_spacing * 100.0f), -kMaxCharSpacing, kMaxCharSpacing);
  // The schema fixes the order of these children as fill, highlight, latin, with the link element
  // after them, so a:hlinkClick can be appended once this helper returns.
  properties.append_child("a:solidFill").append_child("a:srgbClr").append_attribute("val") =
      hex_color(style.color).c_str();
  if (style.has_background) {
    properties.append_child("a:highlight").append_child("a:srgbClr").append_attribute("val") =
        hex_color(style.background_color).c_str();
  }
  properties.append_child("a:latin").append_attribute("typeface") = typeface.c_str();
}

// The relationship target of a link span; none for a plain span and for a link whose target
// is empty or of a scheme other than http, https, mailto and ftp (written as plain text).
std::optional<std::string> link_target(const TextSpan& span) {
  if (!span.style.hyperlink) return std::nullopt;
  return morvent::conversion::docx::docx_external_link_target(span.style.link_target);
}

}  // namespace

void SlideWriter::add_run_to_paragraph(pugi::xml_node& paragraph, const TextSpan& span, const std::string& text) {
  pugi::xml_node run = paragraph.append_child("a:r");
  pugi::xml_node properties = run.append_child("a:rPr");
  write_run_properties(properties, span.style, text_fitting.typeface(span));
  properties.append_attribute("dirty") = "0";
  run.append_child("a:t").text() = excape_xml(text).c_str();
}

// The caller has to register the relationship id on the slide; write_line_runs does so before it
// adds the runs.
void SlideWriter::add_hypelink_to_paragraph(pugi::xml_node& paragraph, const TextSpan& span, const std::string& text,
                                            const std::string& relationship_id) {
  pugi::xml_node run = paragraph.append_child("a:r");
  pugi::xml_node properties = run.append_child("a:rPr");
  properties.append_attribute("kumimoji") = "1";
  write_run_properties(properties, span.style, text_fitting.typeface(span));
  properties.append_child("a:hlinkClick").append_attribute("r:id") = relationship_id.c_str();
  run.append_child("a:t").text() = excape_xml(text).c_str();
}


void SlideWriter::write_broken_lines(pugi::xml_node& paragraph, const nimbel::common::TextObject& text) {
  for (std::size_t l = 0; l < text.lines.size(); ++l) {
    if (l > 0) paragraph.append_child("a:br");
    write_line_runs(paragraph, text.lines[l]);
  }
}

void SlideWriter::write_line_runs(pugi::xml_node& paragraph, const nimbel::common::TextLine& line) {
  // Texts and spans are paired by index below, so there must be one text for each span.
  const std::vector<std::string> texts = morvent::utils::line_span_texts(line);
  std::vector<std::size_t> group;
  std::string target;
  // Writes the waiting links and empties the group. Call it only with a non-empty group, or it
  // adds a relationship that no run uses.
  const auto flush = [&] {
    const std::string id = "rId" + std::to_string(slide->next_rel_number++);
    slide->UpdateSlideRelationsToHyperlink(id, target);
    for (const std::size_t k : group) add_hypelink_to_paragraph(paragraph, line.spans[k], texts[k], id);
    group.clear();
  };
  // Example: links to A, A and B, then a plain span, with the next number at 5. Reaching B writes
  // both A runs under rId5; the plain span writes B under rId6 before its own run, which keeps the
  // spans in order.
  for (std::size_t k = 0; k < line.spans.size(); ++k) {
    const std::optional<std::string> link = link_target(line.spans[k]);
    if (!link) {
      if (!group.empty()) flush();
      add_run_to_paragraph(paragraph, line.spans[k], texts[k]);
      continue;
    }
    // Must come before target is overwritten, because flush reads it by reference.
    if (!group.empty() && *link != target) flush();
    target = *link;
    group.push_back(k);
  }
  if (!group.empty()) flush();
}

}  // namespace velppt
