#include "docx/writer/paragraph_xml.h"

#include <algorithm>
#include <cstdint>

#include "docx/writer/flow_dispatch.h"
#include "docx/writer/run_properties_xml.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

using model::DocxBorder;
using model::ParagraphStyle;

void append_on_off(pugi::xml_node pPr, const char* name, const std::optional<bool>& value) {
  if (value) add_attr(pPr.append_child(name), "w:val", *value ? "1" : "0");
}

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

void set_optional(pugi::xml_node node, const char* name, const std::optional<std::int32_t>& v) {
  if (v) add_attr(node, name, *v);
}

void append_spacing(pugi::xml_node pPr, const ParagraphStyle& s) {
  if (!has_spacing(s)) return;
  pugi::xml_node spacing = pPr.append_child("w:spacing");
  if (s.lineRule) add_attr(spacing, "w:lineRule", *s.lineRule);
  set_optional(spacing, "w:line", s.line);
  set_optional(spacing, "w:before", s.spacingBefore);
  set_optional(spacing, "w:after", s.spacingAfter);
  if (s.beforeAutospacing.value_or(false)) add_attr(spacing, "w:beforeAutospacing", "true");
  if (s.afterAutospacing.value_or(false)) add_attr(spacing, "w:afterAutospacing", "true");
  set_optional(spacing, "w:beforeLines", s.beforeLines);
  set_optional(spacing, "w:afterLines", s.afterLines);
}

void append_indent(pugi::xml_node pPr, const ParagraphStyle& s) {
  if (!s.indentLeft && !s.indentRight && !s.indentFirstLine && !s.indentHanging &&
      !s.indentLeftChars && !s.indentRightChars && !s.indentFirstLineChars &&
      !s.indentHangingChars) {
    return;
  }
  pugi::xml_node ind = pPr.append_child("w:ind");
  set_optional(ind, "w:left", s.indentLeft);
  set_optional(ind, "w:right", s.indentRight);
  set_optional(ind, "w:firstLine", s.indentFirstLine);
  set_optional(ind, "w:hanging", s.indentHanging);
  set_optional(ind, "w:leftChars", s.indentLeftChars);
  set_optional(ind, "w:rightChars", s.indentRightChars);
  set_optional(ind, "w:firstLineChars", s.indentFirstLineChars);
  set_optional(ind, "w:hangingChars", s.indentHangingChars);
}

void append_borders(pugi::xml_node pPr, const ParagraphStyle& s) {
  append_border_group(pPr, "w:pBdr",
                      {{"w:top", &s.topBorder},
                       {"w:left", &s.leftBorder},
                       {"w:bottom", &s.bottomBorder},
                       {"w:right", &s.rightBorder}});
}

void append_numbering(pugi::xml_node pPr, const model::Paragraph& paragraph) {
  if (!paragraph.numbering) return;
  pugi::xml_node numPr = pPr.append_child("w:numPr");
  add_attr(numPr.append_child("w:ilvl"), "w:val", paragraph.numbering->ilvl);
  add_attr(numPr.append_child("w:numId"), "w:val", paragraph.numbering->numId);
}

}  // namespace

void append_border(pugi::xml_node pBdr, const char* name, const DocxBorder& border) {
  if (!border.enabled) return;
  pugi::xml_node node = pBdr.append_child(name);
  add_attr(node, "w:val", border_style_name(border.style));
  // Eighths of a point, truncated; the schema allows no negative width.
  add_attr(node, "w:sz", static_cast<std::int64_t>(std::max(border.width, 0.0) * 8.0));
  add_attr(node, "w:color", border.color);
}

void append_border_group(pugi::xml_node parent, const char* group,
                         std::initializer_list<NamedBorder> borders) {
  const bool any = std::any_of(borders.begin(), borders.end(),
                               [](const NamedBorder& entry) { return entry.second->enabled; });
  if (!any) return;
  pugi::xml_node node = parent.append_child(group);
  for (const auto& [name, border] : borders) append_border(node, name, *border);
}

void append_tab_stops(pugi::xml_node pPr, const std::vector<model::TabStop>& stops) {
  if (stops.empty()) return;
  pugi::xml_node tabs = pPr.append_child("w:tabs");
  for (const model::TabStop& stop : stops) {
    pugi::xml_node tab = tabs.append_child("w:tab");
    add_attr(tab, "w:pos", stop.position);
    add_attr(tab, "w:val", stop.alignment);
    if (const char* leader = leader_name(stop.leader)) add_attr(tab, "w:leader", leader);
  }
}

void append_paragraph_pPr(pugi::xml_node pPr, const model::Paragraph& paragraph) {
  const ParagraphStyle& s = paragraph.style;
  if (s.styleId) add_attr(pPr.append_child("w:pStyle"), "w:val", *s.styleId);
  if (s.pageBreakBefore) pPr.append_child("w:pageBreakBefore");
  append_on_off(pPr, "w:widowControl", s.widowControl);
  append_numbering(pPr, paragraph);
  append_borders(pPr, s);
  append_tab_stops(pPr, s.tabStops);
  append_on_off(pPr, "w:overflowPunct", s.overflowPunct);
  append_on_off(pPr, "w:autoSpaceDE", s.autoSpaceDE);
  append_on_off(pPr, "w:autoSpaceDN", s.autoSpaceDN);
  if (s.bidi) pPr.append_child("w:bidi");
  append_spacing(pPr, s);
  append_indent(pPr, s);
  if (s.jc) add_attr(pPr.append_child("w:jc"), "w:val", alignment_name(*s.jc));
  if (s.markRunStyle) append_run_style_rPr(pPr.append_child("w:rPr"), *s.markRunStyle, true);
}

void append_paragraph(EmitContext& ctx, pugi::xml_node parent, const model::Paragraph& paragraph) {
  pugi::xml_node p = parent.append_child("w:p");
  append_paragraph_pPr(p.append_child("w:pPr"), paragraph);
  for (const auto& node : paragraph.inlines) {
    if (node) append_inline_node(ctx, p, *node);
  }
}

}  // namespace razizov::serialize::detail
