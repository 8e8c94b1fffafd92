#include "docx/writer/paragraph_xml.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "docx/writer/flow_dispatch.h"
#include "docx/writer/run_properties_xml.h"
#include "docx/writer/xml_sink.h"

namespace razizov::serialize::detail {

namespace {

using model::DocxBorder;
using model::ParagraphStyle;

const char* alignment_name(std::int32_t jc) {
  switch (jc) {
    case 1: return "center";
    case 2: return "end";
    case 3: return "both";
    default: return "start";
  }
}

const char* border_style_name(nimbel::common::CellBorderStyle style) {
  switch (static_cast<int>(style)) {
    case 1: return "dotted";
    case 2: return "dashed";
    case 3: return "dotDash";
    case 4: return "double";
    case 5: return "wave";
    case 6: return "none";
    default: return "single";
  }
}

const char* leader_name(nimbel::common::CatalogueTabType leader) {
  switch (static_cast<int>(leader)) {
    case 1: return "hyphen";
    case 2: return "dot";
    case 3: return "underscore";
    case 4: return "middleDot";
    default: return nullptr;
  }
}

bool has_spacing(const ParagraphStyle& s) {
  return s.spacingBefore || s.spacingAfter || s.beforeAutospacing || s.afterAutospacing ||
         s.beforeLines || s.afterLines || s.line || s.lineRule;
}

bool has_indent(const ParagraphStyle& s) {
  return s.indentLeft || s.indentRight || s.indentFirstLine || s.indentHanging || s.indentLeftChars ||
         s.indentRightChars || s.indentFirstLineChars || s.indentHangingChars;
}

template <typename Sink>
void write_on_off(Sink& sink, const char* name, const std::optional<bool>& value) {
  if (value) write_val(sink, name, *value ? "1" : "0");
}

template <typename Sink>
void write_optional(Sink& sink, const char* name, const std::optional<std::int32_t>& v) {
  if (v) sink.attr(name, *v);
}

template <typename Sink>
void write_spacing(Sink& sink, const ParagraphStyle& s) {
  if (!has_spacing(s)) return;
  sink.open("w:spacing");
  if (s.lineRule) sink.attr("w:lineRule", *s.lineRule);
  write_optional(sink, "w:line", s.line);
  write_optional(sink, "w:before", s.spacingBefore);
  write_optional(sink, "w:after", s.spacingAfter);
  if (s.beforeAutospacing.value_or(false)) sink.attr("w:beforeAutospacing", "true");
  if (s.afterAutospacing.value_or(false)) sink.attr("w:afterAutospacing", "true");
  write_optional(sink, "w:beforeLines", s.beforeLines);
  write_optional(sink, "w:afterLines", s.afterLines);
  sink.close();
}

template <typename Sink>
void write_indent(Sink& sink, const ParagraphStyle& s) {
  if (!has_indent(s)) return;
  sink.open("w:ind");
  write_optional(sink, "w:left", s.indentLeft);
  write_optional(sink, "w:right", s.indentRight);
  write_optional(sink, "w:firstLine", s.indentFirstLine);
  write_optional(sink, "w:hanging", s.indentHanging);
  write_optional(sink, "w:leftChars", s.indentLeftChars);
  write_optional(sink, "w:rightChars", s.indentRightChars);
  write_optional(sink, "w:firstLineChars", s.indentFirstLineChars);
  write_optional(sink, "w:hangingChars", s.indentHangingChars);
  sink.close();
}

template <typename Sink>
void write_border(Sink& sink, const char* name, const DocxBorder& border) {
  if (!border.enabled) return;
  sink.open(name);
  sink.attr("w:val", border_style_name(border.style));
  // Eighths of a point, truncated; the schema allows no negative width.
  sink.attr("w:sz", static_cast<std::int64_t>(std::max(border.width, 0.0) * 8.0));
  sink.attr("w:color", border.color);
  sink.close();
}

template <typename Sink>
void write_border_group(Sink& sink, const char* group, std::initializer_list<NamedBorder> borders) {
  const bool any = std::any_of(borders.begin(), borders.end(),
                               [](const NamedBorder& entry) { return entry.second->enabled; });
  if (!any) return;
  sink.open(group);
  for (const auto& [name, border] : borders) write_border(sink, name, *border);
  sink.close();
}

template <typename Sink>
void write_borders(Sink& sink, const ParagraphStyle& s) {
  write_border_group(sink, "w:pBdr",
                     {{"w:top", &s.topBorder},
                      {"w:left", &s.leftBorder},
                      {"w:bottom", &s.bottomBorder},
                      {"w:right", &s.rightBorder}});
}

template <typename Sink>
void write_tab_stops(Sink& sink, const std::vector<model::TabStop>& stops) {
  if (stops.empty()) return;
  sink.open("w:tabs");
  for (const model::TabStop& stop : stops) {
    sink.open("w:tab");
    sink.attr("w:pos", stop.position);
    sink.attr("w:val", stop.alignment);
    if (const char* leader = leader_name(stop.leader)) sink.attr("w:leader", leader);
    sink.close();
  }
  sink.close();
}

template <typename Sink>
void write_numbering(Sink& sink, const model::Paragraph& paragraph) {
  if (!paragraph.numbering) return;
  sink.open("w:numPr");
  write_val(sink, "w:ilvl", paragraph.numbering->ilvl);
  write_val(sink, "w:numId", paragraph.numbering->numId);
  sink.close();
}

// The content of a w:pPr in schema order but the paragraph mark's run properties, which come
// last, through a sink whose current element is the w:pPr.
template <typename Sink>
void write_pPr_before_mark(Sink& sink, const model::Paragraph& paragraph) {
  const ParagraphStyle& s = paragraph.style;
  if (s.styleId) write_val(sink, "w:pStyle", *s.styleId);
  if (s.pageBreakBefore) sink.empty("w:pageBreakBefore");
  write_on_off(sink, "w:widowControl", s.widowControl);
  write_numbering(sink, paragraph);
  write_borders(sink, s);
  write_tab_stops(sink, s.tabStops);
  write_on_off(sink, "w:overflowPunct", s.overflowPunct);
  write_on_off(sink, "w:autoSpaceDE", s.autoSpaceDE);
  write_on_off(sink, "w:autoSpaceDN", s.autoSpaceDN);
  if (s.bidi) sink.empty("w:bidi");
  write_spacing(sink, s);
  write_indent(sink, s);
  if (s.jc) write_val(sink, "w:jc", alignment_name(*s.jc));
}

// In a part printed raw the properties go into the run pieces, as one marker inside the w:pPr;
// a w:pPr without properties stays empty. Later steps find the w:pPr element and append
// section properties after the marker, where the schema puts them.
void append_paragraph_properties(EmitContext& ctx, pugi::xml_node pPr, const model::Paragraph& paragraph) {
  if (!ctx.rawRuns || !ctx.markProperties) {
    append_paragraph_pPr(pPr, paragraph);
    return;
  }
  std::string& written = ctx.paragraphProperties;
  written.clear();
  XmlTextSink sink(written);
  write_pPr_before_mark(sink, paragraph);
  if (paragraph.style.markRunStyle) sink.append_xml(ctx.markProperties->rPr_xml(*paragraph.style.markRunStyle));
  if (!written.empty()) ctx.rawRuns->sink_below(pPr).append_xml(written);
}

}  // namespace

void append_border(pugi::xml_node pBdr, const char* name, const DocxBorder& border) {
  XmlTreeSink sink(pBdr);
  write_border(sink, name, border);
}

void append_border_group(pugi::xml_node parent, const char* group,
                         std::initializer_list<NamedBorder> borders) {
  XmlTreeSink sink(parent);
  write_border_group(sink, group, borders);
}

void append_tab_stops(pugi::xml_node pPr, const std::vector<model::TabStop>& stops) {
  XmlTreeSink sink(pPr);
  write_tab_stops(sink, stops);
}

void append_paragraph_pPr(pugi::xml_node pPr, const model::Paragraph& paragraph) {
  XmlTreeSink sink(pPr);
  write_pPr_before_mark(sink, paragraph);
  if (paragraph.style.markRunStyle) append_run_style_rPr(pPr.append_child("w:rPr"), *paragraph.style.markRunStyle, true);
}

void append_paragraph(EmitContext& ctx, pugi::xml_node parent, const model::Paragraph& paragraph) {
  pugi::xml_node p = parent.append_child("w:p");
  append_paragraph_properties(ctx, p.append_child("w:pPr"), paragraph);
  for (const auto& node : paragraph.inlines) {
    if (node) append_inline_node(ctx, p, *node);
  }
}

}  // namespace razizov::serialize::detail
