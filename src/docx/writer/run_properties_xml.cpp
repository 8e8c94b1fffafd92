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
template <typename Sink>
void add_font_attr(Sink& sink, const char* name, const std::string& font) {
  if (morvent::utils::is_plain_ascii_xml(font)) {
    sink.attr(name, font);
  } else {
    sink.attr(name, morvent::utils::StringUtils::str_to_u8str(font));
  }
}

template <typename Sink>
void append_fonts(Sink& sink, const RunStyle& s) {
  const bool any = s.ascii || s.eastAsia || s.hAnsi || s.cs || s.asciiTheme || s.eastAsiaTheme ||
                   s.hAnsiTheme || s.cstheme || s.hint;
  if (!any) return;
  sink.open("w:rFonts");
  if (s.ascii) add_font_attr(sink, "w:ascii", *s.ascii);
  if (!s.noEastAsiaFont) {
    if (const auto& east_asia = font_or_ascii(s.eastAsia, s)) {
      add_font_attr(sink, "w:eastAsia", *east_asia);
    }
  }
  if (const auto& h_ansi = font_or_ascii(s.hAnsi, s)) add_font_attr(sink, "w:hAnsi", *h_ansi);
  if (const auto& cs = font_or_ascii(s.cs, s)) add_font_attr(sink, "w:cs", *cs);
  if (s.hint) add_font_attr(sink, "w:hint", *s.hint);
  if (s.cstheme) sink.attr("w:cstheme", *s.cstheme);
  if (s.hAnsiTheme) sink.attr("w:hAnsiTheme", *s.hAnsiTheme);
  if (s.eastAsiaTheme) sink.attr("w:eastAsiaTheme", *s.eastAsiaTheme);
  if (s.asciiTheme) sink.attr("w:asciiTheme", *s.asciiTheme);
  sink.close();
}

template <typename Sink>
void append_language(Sink& sink, const RunStyle& s) {
  if (!has_text(s.lang) && !has_text(s.langEastAsia) && !has_text(s.langBidi)) return;
  sink.open("w:lang");
  if (has_text(s.lang)) sink.attr("w:val", *s.lang);
  if (has_text(s.langBidi)) sink.attr("w:bidi", *s.langBidi);
  if (has_text(s.langEastAsia)) sink.attr("w:eastAsia", *s.langEastAsia);
  sink.close();
}

template <typename Sink>
void append_underline(Sink& sink, const RunStyle& s) {
  if (!s.underline && !s.underlineVal && !s.underlineColor) return;
  sink.open("w:u");
  sink.attr("w:val", s.underlineVal.value_or("single"));
  if (s.underlineColor) sink.attr("w:color", *s.underlineColor);
  sink.close();
}

template <typename Sink>
void append_text_fill(Sink& sink, const RunStyle& s) {
  if (!s.alpha || *s.alpha >= kOpaqueAlpha) return;
  const double alpha = std::max(*s.alpha, 0.0);
  sink.open("w14:textFill");
  sink.open("w14:solidFill");
  sink.open("w14:srgbClr");
  sink.attr("w14:val", has_text(s.color) ? std::string_view(*s.color) : std::string_view("000000"));
  sink.open("w14:alpha");
  sink.attr("w14:val", static_cast<std::int64_t>(std::llround((1.0 - alpha) * kAlphaScale)));
  sink.close();
  sink.close();
  sink.close();
  sink.close();
}

}  // namespace

template <typename Sink>
void write_run_style_rPr(Sink& sink, const RunStyle& s, bool complexScriptSize) {
  append_fonts(sink, s);
  // A right-to-left run is laid out with the complex-script weight, slant and size.
  if (s.bold) sink.empty("w:b");
  if (s.bold && s.rtl) sink.empty("w:bCs");
  if (s.italic) sink.empty("w:i");
  if (s.italic && s.rtl) sink.empty("w:iCs");
  if (s.smallCaps) sink.empty("w:smallCaps");
  if (s.strike) write_val(sink, "w:strike", "true");
  if (s.doubleStrike) write_val(sink, "w:dstrike", "true");
  if (has_text(s.color)) write_val(sink, "w:color", *s.color);
  if (s.characterSpacing) write_val(sink, "w:spacing", *s.characterSpacing);
  if (s.scalePercent) write_val(sink, "w:w", *s.scalePercent);
  if (s.position) write_val(sink, "w:position", *s.position);
  if (s.sizePt) {
    write_val(sink, "w:sz", half_points(*s.sizePt));
    if (complexScriptSize || s.rtl) write_val(sink, "w:szCs", half_points(*s.sizePt));
  }
  if (s.highlight || s.highlightColor) {
    write_val(sink, "w:highlight", s.highlightColor.value_or("yellow"));
  }
  append_underline(sink, s);
  if (has_text(s.shadingFill)) {
    sink.open("w:shd");
    sink.attr("w:val", "clear");
    sink.attr("w:color", "auto");
    sink.attr("w:fill", *s.shadingFill);
    sink.close();
  }
  if (s.vertAlign) write_val(sink, "w:vertAlign", *s.vertAlign == 0 ? "superscript" : "subscript");
  if (s.rtl) sink.empty("w:rtl");
  append_language(sink, s);
  append_text_fill(sink, s);
}

template void write_run_style_rPr(XmlTreeSink&, const RunStyle&, bool);
template void write_run_style_rPr(XmlTextSink&, const RunStyle&, bool);

void append_run_style_rPr(pugi::xml_node rPr, const RunStyle& s, bool complexScriptSize) {
  XmlTreeSink sink(rPr);
  write_run_style_rPr(sink, s, complexScriptSize);
}

}  // namespace razizov::serialize::detail
