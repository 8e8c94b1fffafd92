/*
 * Turns the registered numbering definitions into the XML text of the numbering part. Each
 * definition yields a w:abstractNum that describes its levels and a w:num that points to it by
 * abstractId. The kind of a definition picks the level writer: built-in templates and symbol
 * bullets share append_level and append_default_level_layout and write level 0 alone, while custom
 * definitions write one w:lvl per stored level. Child elements are appended in schema order
 * throughout, so the order of the calls is part of the output format.
 */
#include "docx/writer/numbering_xml.h"

#include <cmath>
#include <cstdint>

#include "docx/package/xml_save.h"
#include "ooxml/namespaces.h"
#include "docx/writer/root_namespaces.h"
#include "docx/writer/wingdings_map.h"
#include "docx/writer/xml_util.h"
#include "model/string_utils.h"

namespace razizov::serialize::detail {

namespace {

using Definition = model::DocNumberingDomain::NumberingDefinition;
using CustomLevel = Definition::CustomLevel;
using morvent::utils::StringUtils;

constexpr const char* kBullet = "\xE2\x80\xA2";  // U+2022

void set_val(pugi::xml_node node, const std::string& value) { set_attr(node, "w:val", value); }

// The document root's declarations with w16du added after w16.
void append_root_namespaces(pugi::xml_node root) {
  append_legacy_document_root_namespaces(root);
  // pugixml inserts nothing when the attribute to insert after is absent, so the legacy
  // declarations, xmlns:w16 among them, have to be on the root first.
  root.insert_attribute_after("xmlns:w16du", root.attribute("xmlns:w16")).set_value(ns::kW16du);
  // A prefix listed in mc:Ignorable must be declared on the root, which is why w16du joins the
  // list together with its namespace.
  root.attribute("mc:Ignorable").set_value("w14 w15 w16se w16cid w16 w16cex w16sdtdh w16du wp14");
}

// "000000" when nothing is left after one leading "#".
std::string color_value(const std::string& colour) {
  // One "#" at most is removed and the rest goes through unchecked: "#1A2B3C" becomes "1A2B3C",
  // and "#" alone ends as "000000".
  std::string value = !colour.empty() && colour.front() == '#' ? colour.substr(1) : colour;
  return value.empty() ? "000000" : value;
}

void append_built_in_levels(pugi::xml_node abstractNum, const Definition& definition) {
  struct Template {
    const char* format;
    const char* text;
  };
  static constexpr Template kTemplates[] = {
      {"decimal", "%1."}, {"upperRoman", "%1."}, {"lowerLetter", "%1."},
      {"bullet", kBullet}, {"lowerRoman", "%1."}, {"upperLetter", "%1."},
  };
  // Numbers from 6 up wrap around the six templates: 8 % 6 is 2, which selects lowerLetter.
  const Template& entry = kTemplates[definition.templateNumber % 6];
  append_default_level_layout(append_level(abstractNum, entry.format, entry.text));
}

void append_symbol_levels(pugi::xml_node abstractNum, const Definition& definition) {
  // The conditional converts both branches to a temporary std::string, which the const reference
  // keeps alive until the function ends.
  const std::string& symbol = definition.symbolText.empty() ? kBullet : definition.symbolText;
  const std::string text =
      map_wingdings_lvl_text_if_needed(symbol, definition.symbolFont, definition.symbolFont);
  pugi::xml_node rPr = append_default_level_layout(append_level(abstractNum, "bullet", text));
  // The default Arial attributes are cleared from the existing element, which keeps its place in
  // w:rPr. Overwriting alone would not do: w:cs is not set again below, and w:eastAsia only when
  // the definition names such a font.
  pugi::xml_node rFonts = rPr.child("w:rFonts");
  while (rFonts.first_attribute()) rFonts.remove_attribute(rFonts.first_attribute());
  if (!definition.symbolFont.empty()) {
    const std::string font = StringUtils::str_to_u8str(definition.symbolFont);
    set_attr(rFonts, "w:ascii", font);
    set_attr(rFonts, "w:hAnsi", font);
    set_attr(rFonts, "w:hint", "default");
    if (!definition.symbolEastAsiaFont.empty()) {
      set_attr(rFonts, "w:eastAsia", StringUtils::str_to_u8str(definition.symbolEastAsiaFont));
    }
  }
  set_val(rPr.child("w:color"), color_value(definition.symbolColor));
}

// A point is 20 twips and the result is rounded to the nearest whole one: 10.53 points give 210.6,
// written as 211.
long twips(float points) { return std::lround(points * 20.0f); }

void append_custom_pPr(pugi::xml_node lvl, const CustomLevel& level) {
  pugi::xml_node pPr = lvl.append_child("w:pPr");
  // append_custom_level makes the same test for w:suff, so a level has its own tab stop exactly
  // when a tab follows its number.
  if (level.tabPosition > 0) {
    pugi::xml_node tab = pPr.append_child("w:tabs").append_child("w:tab");
    set_attr(tab, "w:val", "left");
    set_attr(tab, "w:pos", twips(level.tabPosition));
  }
  if (level.leftIndent != 0 || level.hangingIndent != 0 || level.firstLineIndent != 0) {
    pugi::xml_node ind = pPr.append_child("w:ind");
    if (level.leftIndent > 0) set_attr(ind, "w:left", twips(level.leftIndent));
    if (level.hangingIndent != 0) {
      set_attr(ind, "w:hanging", twips(level.hangingIndent));
    } else if (level.firstLineIndent != 0) {
      set_attr(ind, "w:firstLine", twips(level.firstLineIndent));
    }
  }
  set_val(pPr.append_child("w:jc"), "left");
}

void append_custom_fonts(pugi::xml_node rPr, const CustomLevel& level) {
  pugi::xml_node rFonts = rPr.append_child("w:rFonts");
  if (!level.asciiFont.empty()) {
    // The hAnsi font falls back to the ASCII one, but not the other way round: without asciiFont
    // neither attribute nor a hint is written.
    const std::string& hAnsi = level.hAnsiFont.empty() ? level.asciiFont : level.hAnsiFont;
    set_attr(rFonts, "w:ascii", StringUtils::str_to_u8str(level.asciiFont));
    set_attr(rFonts, "w:hAnsi", StringUtils::str_to_u8str(hAnsi));
    // One symbol font among the two is enough to force the "default" hint, whatever hint the level
    // asks for.
    const bool symbol = is_charset_symbol_font(level.asciiFont) || is_charset_symbol_font(hAnsi);
    if (symbol) {
      set_attr(rFonts, "w:hint", "default");
    } else if (!level.hint.empty()) {
      set_attr(rFonts, "w:hint", StringUtils::str_to_u8str(level.hint));
    }
  }
  if (!level.eastAsiaFont.empty()) {
    set_attr(rFonts, "w:eastAsia", StringUtils::str_to_u8str(level.eastAsiaFont));
  }
  if (!level.csFont.empty()) set_attr(rFonts, "w:cs", StringUtils::str_to_u8str(level.csFont));
}

// Run properties in the schema order the other run writers use.
void append_custom_rPr(pugi::xml_node lvl, const CustomLevel& level) {
  pugi::xml_node rPr = lvl.append_child("w:rPr");
  append_custom_fonts(rPr, level);
  if (level.bold) set_val(rPr.append_child("w:b"), "1");
  if (level.italic) set_val(rPr.append_child("w:i"), "1");
  if (level.strike) set_val(rPr.append_child("w:strike"), "true");
  if (!level.colorLeftOpen) set_val(rPr.append_child("w:color"), color_value(level.color));
  if (level.characterSpacing != 0) {
    set_attr(rPr.append_child("w:spacing"), "w:val", level.characterSpacing);
  }
  if (level.horizontalScale != 0) set_attr(rPr.append_child("w:w"), "w:val", level.horizontalScale);
  if (level.fontSize > 0) {
    // The size is written unscaled and without any fraction. WordprocessingML reads w:sz in
    // half-points, so 24 shows as 12 points.
    const auto size = static_cast<std::int64_t>(level.fontSize);
    set_attr(rPr.append_child("w:sz"), "w:val", size);
    set_attr(rPr.append_child("w:szCs"), "w:val", size);
  }
  if (level.underline) rPr.append_child("w:u");
}

void append_custom_level(pugi::xml_node abstractNum, int index, const CustomLevel& level) {
  pugi::xml_node lvl = abstractNum.append_child("w:lvl");
  set_attr(lvl, "w:ilvl", index);
  set_attr(lvl.append_child("w:start"), "w:val", level.start);
  set_val(lvl.append_child("w:numFmt"), level.formatName);
  set_val(lvl.append_child("w:suff"), level.tabPosition > 0 ? "tab" : "nothing");
  // Only bullet text is a glyph that may need mapping; a number pattern such as "%1." has to reach
  // w:lvlText unchanged.
  const std::string text =
      level.formatName == "bullet"
          ? map_wingdings_lvl_text_if_needed(level.levelText, level.asciiFont, level.hAnsiFont)
          : level.levelText;
  set_val(lvl.append_child("w:lvlText"), text);
  set_val(lvl.append_child("w:lvlJc"), level.justification);
  append_custom_pPr(lvl, level);
  append_custom_rPr(lvl, level);
}

void append_abstract_num(pugi::xml_node root, const Definition& definition) {
  pugi::xml_node abstractNum = append_abstract_num_shell(root, definition.abstractId);
  // Kinds other than 0 and 1 take their levels from the definition, numbered from 0 by their
  // position in the list.
  switch (definition.kind) {
    case 0: append_built_in_levels(abstractNum, definition); break;
    case 1: append_symbol_levels(abstractNum, definition); break;
    default: {
      int index = 0;
      for (const CustomLevel& level : definition.levels) {
        append_custom_level(abstractNum, index++, level);
      }
    }
  }
}

void append_num(pugi::xml_node root, const Definition& definition) {
  pugi::xml_node num = root.append_child("w:num");
  set_attr(num, "w:numId", definition.numberingId);
  set_attr(num.append_child("w:abstractNumId"), "w:val", definition.abstractId);
  if (definition.kind != 2) return;
  int index = 0;
  for (const CustomLevel& level : definition.levels) {
    // Only starts other than 1 need an override. Levels starting at 1, 3 and 1 give a single
    // w:lvlOverride with w:ilvl 1, so index must advance for skipped levels too.
    if (level.start != 1) {
      pugi::xml_node override_node = num.append_child("w:lvlOverride");
      set_attr(override_node, "w:ilvl", index);
      set_attr(override_node.append_child("w:startOverride"), "w:val", level.start);
    }
    ++index;
  }
}

}  // namespace

// Callers add the levels to the returned node afterwards, as the schema places w:multiLevelType
// and w:tmpl before any w:lvl. The w15 attribute relies on that prefix being declared on the root.
pugi::xml_node append_abstract_num_shell(pugi::xml_node root, int abstractId) {
  pugi::xml_node abstractNum = root.append_child("w:abstractNum");
  set_attr(abstractNum, "w:abstractNumId", abstractId);
  set_attr(abstractNum, "w15:restartNumberingAfterBreak", "0");
  set_val(abstractNum.append_child("w:multiLevelType"), "hybridMultilevel");
  set_val(abstractNum.append_child("w:tmpl"), "8604E5B8");
  return abstractNum;
}

pugi::xml_node append_level(pugi::xml_node abstractNum, const char* format,
                            const std::string& levelText) {
  pugi::xml_node lvl = abstractNum.append_child("w:lvl");
  set_attr(lvl, "w:ilvl", "0");
  set_val(lvl.append_child("w:start"), "1");
  set_val(lvl.append_child("w:numFmt"), format);
  set_val(lvl.append_child("w:lvlText"), levelText);
  set_val(lvl.append_child("w:lvlJc"), "left");
  return lvl;
}

// Lays out a level with a left indent of 720 twips, half an inch, and a hanging indent of 360.
// Handing back w:rPr lets append_symbol_levels change the font and colour in place instead of
// adding second elements.
pugi::xml_node append_default_level_layout(pugi::xml_node lvl) {
  pugi::xml_node pPr = lvl.append_child("w:pPr");
  pugi::xml_node ind = pPr.append_child("w:ind");
  set_attr(ind, "w:left", "720");
  set_attr(ind, "w:hanging", "360");
  set_val(pPr.append_child("w:jc"), "left");
  pugi::xml_node rPr = lvl.append_child("w:rPr");
  pugi::xml_node rFonts = rPr.append_child("w:rFonts");
  set_attr(rFonts, "w:ascii", "Arial");
  set_attr(rFonts, "w:hAnsi", "Arial");
  set_attr(rFonts, "w:hint", "default");
  set_attr(rFonts, "w:eastAsia", "Arial");
  set_attr(rFonts, "w:cs", "Arial");
  set_val(rPr.append_child("w:color"), "000000");
  set_val(rPr.append_child("w:w"), "100");
  set_val(rPr.append_child("w:sz"), "24");
  set_val(rPr.append_child("w:szCs"), "24");
  return rPr;
}

std::string build_numbering_xml(const model::Doc& doc) {
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("w:numbering");
  append_root_namespaces(root);
  // Two passes are needed because the schema wants all w:abstractNum elements ahead of the first
  // w:num.
  for (const Definition& definition : doc.numbering.definitions()) {
    append_abstract_num(root, definition);
  }
  for (const Definition& definition : doc.numbering.definitions()) append_num(root, definition);
  return save_xml_with_declaration(xml);
}

}  // namespace razizov::serialize::detail
