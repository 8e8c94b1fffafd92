/*
 * Builds the text of the styles part by growing a single w:styles tree: root and namespaces, then
 * the document defaults, then the document's style operations in list order. The heading, TOC and
 * paragraph operations look their style up by id and create it if it is absent, so a later
 * operation on the same id works on what an earlier one left. Elements created fresh for the
 * defaults are filled by plain appends, where call order is child order. Styles may already hold
 * children, so they are filled through child_in_order with an order table.
 */
#include "docx/writer/styles_xml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "docx/package/xml_save.h"
#include "ooxml/namespaces.h"
#include "docx/writer/run_properties_xml.h"
#include "docx/writer/schema_order.h"
#include "docx/writer/xml_util.h"
#include "utils/xml_tree_chars.h"

namespace razizov::serialize::detail {

namespace {

using model::DocStyleDomain;
using model::ParagraphStyle;
using model::RunStyle;

// An alpha at or above this counts as opaque: 0.9995 adds no w14 namespace to the root, 0.99 does.
// A w14 element written for an alpha above the limit would have no declared prefix.
constexpr double kOpaqueAlpha = 0.999;

// Code 0 and unknown codes fall back to left. "both" is the WordprocessingML word for justified
// text.
const char* default_alignment_name(std::int32_t jc) {
  switch (jc) {
    case 1: return "center";
    case 2: return "right";
    case 3: return "both";
    default: return "left";
  }
}

// Keeps three states apart: an unset value writes no element, while false writes an explicit 0,
// because an on/off element without w:val would mean on.
void set_on_off(pugi::xml_node pPr, const char* name, const std::optional<bool>& value) {
  if (value) set_attr(pPr.append_child(name), "w:val", *value ? "1" : "0");
}

// Zero is a real value and is written; only an unset optional leaves the attribute out.
void set_optional(pugi::xml_node node, const char* name, const std::optional<std::int32_t>& v) {
  if (v) set_attr(node, name, *v);
}

// A run default with transparency writes w14:textFill, whose prefix the root must declare.
void append_root(pugi::xml_document& doc, const RunStyle& run_defaults) {
  pugi::xml_node root = doc.append_child("w:styles");
  set_attr(root, "xmlns:r", ns::kR);
  set_attr(root, "xmlns:w", ns::kW);
  if (run_defaults.alpha && *run_defaults.alpha < kOpaqueAlpha) {
    set_attr(root, "xmlns:mc", ns::kMc);
    set_attr(root, "xmlns:w14", ns::kW14);
    // mc:Ignorable lists a prefix, so it needs both declarations above. It lets a reader that does
    // not know w14 skip those elements.
    set_attr(root, "mc:Ignorable", "w14");
  }
}

// Expects an empty pPr, since it only appends. The sequence of the blocks is the sequence the
// schema sets for paragraph properties, so a new property has to go in at its schema position.
void append_paragraph_defaults(pugi::xml_node pPr, const ParagraphStyle& s) {
  set_on_off(pPr, "w:widowControl", s.widowControl);
  set_on_off(pPr, "w:overflowPunct", s.overflowPunct);
  set_on_off(pPr, "w:autoSpaceDE", s.autoSpaceDE);
  set_on_off(pPr, "w:autoSpaceDN", s.autoSpaceDN);
  // One set value is enough to create the element; with none set, no empty w:spacing is left
  // behind.
  if (s.lineRule || s.line || s.spacingBefore || s.spacingAfter) {
    pugi::xml_node spacing = pPr.append_child("w:spacing");
    if (s.lineRule) set_attr(spacing, "w:lineRule", *s.lineRule);
    set_optional(spacing, "w:line", s.line);
    set_optional(spacing, "w:before", s.spacingBefore);
    set_optional(spacing, "w:after", s.spacingAfter);
  }
  if (s.indentLeft || s.indentRight) {
    pugi::xml_node ind = pPr.append_child("w:ind");
    set_optional(ind, "w:left", s.indentLeft);
    set_optional(ind, "w:right", s.indentRight);
  }
  if (s.jc) set_attr(pPr.append_child("w:jc"), "w:val", default_alignment_name(*s.jc));
}

// The schema wants w:rPrDefault before w:pPrDefault. Both wrappers are written even when no
// default is set.
void append_doc_defaults(pugi::xml_node styles, const model::DocumentStyleDefaults& defaults) {
  pugi::xml_node docDefaults = styles.append_child("w:docDefaults");
  append_run_style_rPr(docDefaults.append_child("w:rPrDefault").append_child("w:rPr"),
                       defaults.runDefaults, true);
  append_paragraph_defaults(docDefaults.append_child("w:pPrDefault").append_child("w:pPr"),
                            defaults.paragraphDefaults);
}

// A newly appended style has no id yet. The caller has to run ensure_style_common on it before the
// next lookup, or that lookup misses it and adds a second element for the same id.
pugi::xml_node style_for(pugi::xml_node styles, const std::string& id) {
  pugi::xml_node style = find_style_by_id(styles, id);
  return style ? style : styles.append_child("w:style");
}

pugi::xml_node style_child(pugi::xml_node style, const char* name) {
  return child_in_order(style, name, kStyleOrder);
}

// The level is clamped first so that id, name and outline level agree. Outline levels count from
// zero: level 1 gives id "Heading1", name "Heading 1" and w:outlineLvl 0. The base style Normal is
// only referred to here, not created.
void apply_heading(pugi::xml_node styles, int level) {
  level = model::clamp_style_level(level);
  const std::string id = "Heading" + std::to_string(level);
  pugi::xml_node style = style_for(styles, id);
  ensure_style_common(style, "paragraph", id, "Heading " + std::to_string(level), "Normal");
  pugi::xml_node pPr = style_child(style, "w:pPr");
  // A heading stays where the source page has it: readers whose built-in headings keep with the
  // next paragraph would otherwise push it (and a column or page) on.
  set_attr(child_in_order(pPr, "w:keepNext", kPPrOrder), "w:val", "0");
  set_attr(child_in_order(pPr, "w:keepLines", kPPrOrder), "w:val", "0");
  set_attr(child_in_order(pPr, "w:outlineLvl", kPPrOrder), "w:val", level - 1);
}

// Sets only the common parts, for example id "TOC2" with name "TOC 2" based on Normal; it adds no
// paragraph or run properties.
void apply_toc(pugi::xml_node styles, int level) {
  level = model::clamp_style_level(level);
  const std::string id = "TOC" + std::to_string(level);
  ensure_style_common(style_for(styles, id), "paragraph", id, "TOC " + std::to_string(level),
                      "Normal");
}

// Writes set values and removes nothing. If one operation sets spacing before and a later one on
// the same id sets only spacing after, the first value remains.
void apply_style_pPr(pugi::xml_node pPr, const ParagraphStyle& s) {
  if (s.spacingBefore || s.spacingAfter || s.line || s.lineRule) {
    pugi::xml_node spacing = child_in_order(pPr, "w:spacing", kPPrOrder);
    set_optional(spacing, "w:before", s.spacingBefore);
    set_optional(spacing, "w:after", s.spacingAfter);
    set_optional(spacing, "w:line", s.line);
    if (s.lineRule) set_attr(spacing, "w:lineRule", *s.lineRule);
  }
  if (s.indentLeft || s.indentRight || s.indentFirstLine || s.indentHanging) {
    pugi::xml_node ind = child_in_order(pPr, "w:ind", kPPrOrder);
    set_optional(ind, "w:left", s.indentLeft);
    set_optional(ind, "w:right", s.indentRight);
    set_optional(ind, "w:firstLine", s.indentFirstLine);
    set_optional(ind, "w:hanging", s.indentHanging);
  }
  if (s.jc) {
    set_attr(child_in_order(pPr, "w:jc", kPPrOrder), "w:val", default_alignment_name(*s.jc));
  }
}

// Off is written as an explicit 0 instead of leaving the element out, so a style can cancel bold
// or italic inherited from its base.
void apply_style_toggle(pugi::xml_node rPr, const char* name, bool on) {
  pugi::xml_node node = child_in_order(rPr, name, kRPrOrder);
  if (!on) set_attr(node, "w:val", "0");
}

// Fonts and size are written only when set, but bold, italic and underline are plain flags, so the
// style states them even when they are off.
void apply_style_rPr(pugi::xml_node rPr, const RunStyle& s) {
  if (s.ascii || s.eastAsia || s.hAnsi || s.cs) {
    pugi::xml_node fonts = child_in_order(rPr, "w:rFonts", kRPrOrder);
    if (s.ascii) set_attr(fonts, "w:ascii", *s.ascii);
    if (s.eastAsia) set_attr(fonts, "w:eastAsia", *s.eastAsia);
    if (s.hAnsi) set_attr(fonts, "w:hAnsi", *s.hAnsi);
    if (s.cs) set_attr(fonts, "w:cs", *s.cs);
  }
  if (s.sizePt) {
    // w:sz counts half points, so 12 pt is 24. The floor of 1 keeps a size that comes to zero or
    // less from being written as such.
    const long long half = std::max(half_points(*s.sizePt), 1LL);
    set_attr(child_in_order(rPr, "w:sz", kRPrOrder), "w:val", half);
    set_attr(child_in_order(rPr, "w:szCs", kRPrOrder), "w:val", half);
  }
  apply_style_toggle(rPr, "w:b", s.bold);
  apply_style_toggle(rPr, "w:i", s.italic);
  set_attr(child_in_order(rPr, "w:u", kRPrOrder), "w:val", s.underline ? "single" : "none");
}

void apply_paragraph_style(pugi::xml_node styles, const DocStyleDomain::StyleOp& op) {
  pugi::xml_node style = style_for(styles, op.styleId);
  ensure_style_common(style, "paragraph", op.styleId, op.name, op.basedOn);
  apply_style_pPr(style_child(style, "w:pPr"), op.paragraph);
  apply_style_rPr(style_child(style, "w:rPr"), op.run);
}

// Accepts a single w:style or a w:styles with several. Empty text, a parse failure or another root
// adds nothing and reports nothing. pugixml does not resolve namespaces, so the names are compared
// literally and the fragment has to use the w: prefix.
void apply_style_xml(pugi::xml_node styles, const std::string& xml) {
  if (xml.empty()) return;
  // Owns the parsed nodes, so it has to outlive the upserts, which copy them into the output tree.
  pugi::xml_document fragment;
  if (!fragment.load_string(xml.c_str())) return;
  pugi::xml_node root = fragment.document_element();
  if (std::strcmp(root.name(), "w:styles") == 0) {
    for (pugi::xml_node style : root.children("w:style")) upsert_style_node(styles, style);
  } else if (std::strcmp(root.name(), "w:style") == 0) {
    upsert_style_node(styles, root);
  }
}

void replay(pugi::xml_node styles, const DocStyleDomain::StyleOp& op) {
  switch (op.opKind) {
    case DocStyleDomain::kHeading: apply_heading(styles, op.level); break;
    case DocStyleDomain::kToc: apply_toc(styles, op.level); break;
    case DocStyleDomain::kParagraphStyle: apply_paragraph_style(styles, op); break;
    case DocStyleDomain::kStyleXml: apply_style_xml(styles, op.xml); break;
    default: break;
  }
}

}  // namespace

// Returns the first match in document order, or a null node, which tests false. A missing
// w:styleId reads as an empty string, so an empty id would match a style without one.
pugi::xml_node find_style_by_id(pugi::xml_node styles, const std::string& styleId) {
  for (pugi::xml_node style : styles.children("w:style")) {
    if (styleId == style.attribute("w:styleId").value()) return style;
  }
  return pugi::xml_node();
}

// Gives a new or existing style its identity. An empty name falls back to the id; an empty basedOn
// writes nothing and leaves a base set earlier in place.
void ensure_style_common(pugi::xml_node style, const char* type, const std::string& styleId,
                         const std::string& name, const std::string& basedOn) {
  set_attr(style, "w:type", type);
  set_attr(style, "w:styleId", styleId);
  set_attr(style_child(style, "w:name"), "w:val", name.empty() ? styleId : name);
  if (!basedOn.empty()) set_attr(style_child(style, "w:basedOn"), "w:val", basedOn);
  style_child(style, "w:qFormat");
}

void upsert_style_node(pugi::xml_node styles, pugi::xml_node style) {
  if (!styles || !style) return;
  const std::string id = style.attribute("w:styleId").value();
  // A style without an id is not looked up, so it is appended and cannot replace another style
  // that lacks an id.
  pugi::xml_node existing = id.empty() ? pugi::xml_node() : find_style_by_id(styles, id);
  pugi::xml_node copy =
      existing ? styles.insert_copy_before(style, existing) : styles.append_copy(style);
  // Removal has to follow the insertion, because the old node is the anchor that keeps the copy at
  // the same position.
  if (existing) styles.remove_child(existing);
  morvent::utils::keep_xml_chars(copy);
}

std::string build_structured_styles_xml(const model::Doc& doc) {
  pugi::xml_document xml;
  append_root(xml, doc.styleDefaults.runDefaults);
  pugi::xml_node styles = xml.document_element();
  append_doc_defaults(styles, doc.styleDefaults);
  // The order of operations matters: a raw XML style replaces the whole element of its id,
  // including what earlier operations set, while operations after it add to the replacement.
  for (const DocStyleDomain::StyleOp& op : doc.styles.ops) replay(styles, op);
  return save_xml_with_declaration(xml);
}

std::string build_styles_xml(const model::Doc& doc) { return build_structured_styles_xml(doc); }

}  // namespace razizov::serialize::detail
