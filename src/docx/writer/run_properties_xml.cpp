#include "docx/writer/run_properties_xml.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "docx/writer/xml_util.h"
#include "model/string_utils.h"
#include "model/xml_chars.h"

namespace razizov::serialize::detail {

namespace {

using model::RunStyle;

constexpr double kOpaqueAlpha = 0.999;
constexpr double kAlphaScale = 100000.0;  // DrawingML percentages

bool has_text(const std::optional<std::string>& value) { return value && !value->empty(); }

const std::optional<std::string>& font_or_ascii(const std::optional<std::string>& font,
                                                const RunStyle& style) {
  return font ? font : style.ascii;
}

// Font names from source documents may be in a legacy encoding; a plain ASCII name (most of
// them) reads the same in every one, so it goes in as it is.
void add_font_attr(pugi::xml_node node, const char* name, const std::string& font) {
  if (morvent::utils::is_plain_ascii_xml(font)) {
    add_attr(node, name, font);
  } else {
    add_attr(node, name, morvent::utils::StringUtils::str_to_u8str(font));
  }
}

void append_fonts(pugi::xml_node rPr, const RunStyle& s) {
  const bool any = s.ascii || s.eastAsia || s.hAnsi || s.cs || s.asciiTheme || s.eastAsiaTheme ||
                   s.hAnsiTheme || s.cstheme || s.hint;
  if (!any) return;
  pugi::xml_node fonts = rPr.append_child("w:rFonts");
  if (s.ascii) add_font_attr(fonts, "w:ascii", *s.ascii);
  if (!s.noEastAsiaFont) {
    if (const auto& east_asia = font_or_ascii(s.eastAsia, s)) {
      add_font_attr(fonts, "w:eastAsia", *east_asia);
    }
  }
  if (const auto& h_ansi = font_or_ascii(s.hAnsi, s)) add_font_attr(fonts, "w:hAnsi", *h_ansi);
  if (const auto& cs = font_or_ascii(s.cs, s)) add_font_attr(fonts, "w:cs", *cs);
  if (s.hint) add_font_attr(fonts, "w:hint", *s.hint);
  if (s.cstheme) add_attr(fonts, "w:cstheme", *s.cstheme);
  if (s.hAnsiTheme) add_attr(fonts, "w:hAnsiTheme", *s.hAnsiTheme);
  if (s.eastAsiaTheme) add_attr(fonts, "w:eastAsiaTheme", *s.eastAsiaTheme);
  if (s.asciiTheme) add_attr(fonts, "w:asciiTheme", *s.asciiTheme);
}

void append_val(pugi::xml_node rPr, const char* name, std::string_view value) {
  add_attr(rPr.append_child(name), "w:val", value);
}

void append_val(pugi::xml_node rPr, const char* name, std::int64_t value) {
  add_attr(rPr.append_child(name), "w:val", value);
}

void append_language(pugi::xml_node rPr, const RunStyle& s) {
  if (!has_text(s.lang) && !has_text(s.langEastAsia) && !has_text(s.langBidi)) return;
  pugi::xml_node lang = rPr.append_child("w:lang");
  if (has_text(s.lang)) add_attr(lang, "w:val", *s.lang);
  if (has_text(s.langBidi)) add_attr(lang, "w:bidi", *s.langBidi);
  if (has_text(s.langEastAsia)) add_attr(lang, "w:eastAsia", *s.langEastAsia);
}

void append_underline(pugi::xml_node rPr, const RunStyle& s) {
  if (!s.underline && !s.underlineVal && !s.underlineColor) return;
  pugi::xml_node u = rPr.append_child("w:u");
  add_attr(u, "w:val", s.underlineVal.value_or("single"));
  if (s.underlineColor) add_attr(u, "w:color", *s.underlineColor);
}

void append_text_fill(pugi::xml_node rPr, const RunStyle& s) {
  if (!s.alpha || *s.alpha >= kOpaqueAlpha) return;
  const double alpha = std::max(*s.alpha, 0.0);
  pugi::xml_node color = rPr.append_child("w14:textFill")
                             .append_child("w14:solidFill")
                             .append_child("w14:srgbClr");
  add_attr(color, "w14:val", has_text(s.color) ? *s.color : std::string("000000"));
  add_attr(color.append_child("w14:alpha"), "w14:val",
           static_cast<std::int64_t>(std::llround((1.0 - alpha) * kAlphaScale)));
}

}  // namespace

void append_run_style_rPr(pugi::xml_node rPr, const RunStyle& s, bool complexScriptSize) {
  append_fonts(rPr, s);
  // A right-to-left run is laid out with the complex-script weight, slant and size.
  if (s.bold) rPr.append_child("w:b");
  if (s.bold && s.rtl) rPr.append_child("w:bCs");
  if (s.italic) rPr.append_child("w:i");
  if (s.italic && s.rtl) rPr.append_child("w:iCs");
  if (s.strike) append_val(rPr, "w:strike", "true");
  if (s.doubleStrike) append_val(rPr, "w:dstrike", "true");
  if (has_text(s.color)) append_val(rPr, "w:color", *s.color);
  if (s.characterSpacing) append_val(rPr, "w:spacing", *s.characterSpacing);
  if (s.scalePercent) append_val(rPr, "w:w", *s.scalePercent);
  if (s.position) append_val(rPr, "w:position", *s.position);
  if (s.sizePt) {
    append_val(rPr, "w:sz", half_points(*s.sizePt));
    if (complexScriptSize || s.rtl) append_val(rPr, "w:szCs", half_points(*s.sizePt));
  }
  if (s.highlight || s.highlightColor) {
    append_val(rPr, "w:highlight", s.highlightColor.value_or("yellow"));
  }
  append_underline(rPr, s);
  if (has_text(s.shadingFill)) {
    pugi::xml_node shd = rPr.append_child("w:shd");
    add_attr(shd, "w:val", "clear");
    add_attr(shd, "w:color", "auto");
    add_attr(shd, "w:fill", *s.shadingFill);
  }
  if (s.vertAlign) append_val(rPr, "w:vertAlign", *s.vertAlign == 0 ? "superscript" : "subscript");
  if (s.rtl) rPr.append_child("w:rtl");
  append_language(rPr, s);
  append_text_fill(rPr, s);
}

}  // namespace razizov::serialize::detail
