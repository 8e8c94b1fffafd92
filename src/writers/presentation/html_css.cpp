/*
 * Builds inline style strings from the model's styles, rectangles and colours. Each function
 * returns complete declarations or a single value, so callers can append further declarations to
 * the result.
 */
#include "writers/presentation/html_css.h"

#include <sstream>

#include "font/word_family_name.h"
#include "writers/presentation/html_safe_text.h"

namespace velhtml {

namespace {

// The lines drawn with the text: underline, line-through, overline, doubled when the source
// drew two rules, and the underline's colour when it is not the text's.
std::string text_decoration_css(const nimbel::common::Style& style) {
  std::string lines;
  const auto add = [&lines](bool on, const char* line) {
    if (on) lines += lines.empty() ? line : std::string(" ") + line;
  };
  add(style.underline, "underline");
  add(style.strike_through, "line-through");
  add(style.overline, "overline");
  if (lines.empty()) return {};
  std::string css = "text-decoration: " + lines + ";";
  // The style property covers all lines of the element at once, so a double underline with a
  // single strike-through draws both doubled.
  const bool doubled = (style.underline && style.double_underline) || (style.strike_through && style.double_strike);
  // Style and colour must follow the text-decoration shorthand, which resets both when it comes
  // later.
  if (doubled) css += "text-decoration-style: double;";
  if (style.underline && nimbel::common::has_own_underline_colour(style)) {
    css += "text-decoration-color: " + HtmlCss::rgba(style.underline_color) + ";";
  }
  return css;
}

}  // namespace

std::string HtmlCss::text_style_to_css(const nimbel::common::Style& style) {
  std::string css;
  // A size of zero or less is left out, so the span inherits its size.
  if (style.font_size > 0) css += "font-size: " + number(style.font_size) + "pt;";
  if (style.bold) css += "font-weight: bold;";
  if (style.italic) css += "font-style: italic;";
  if (style.small_caps) css += "font-variant: small-caps;";
  css += text_decoration_css(style);
  if (style.has_background) css += "background-color: " + rgba(style.background_color) + ";";
  // The family name stands inside single quotes, so it goes through css_string first.
  css += "font-family: '" + HtmlSafeText::css_string(font::WordFamilyName::of(style)) + "'; ";
  return css + "color: " + rgba(style.color) + ";";
}

std::string HtmlCss::object_location_to_css(const nimbel::common::Rect& rect, bool with_height) {
  std::string css = "position: absolute; left: " + number(rect.left) + "pt; top: " +
                    number(rect.top) + "pt;";
  // No width is written. A rectangle from top 100 to bottom 112 gives "top: 100pt;" and "height:
  // 12pt;".
  if (with_height) css += "height: " + number(rect.bottom - rect.top) + "pt;";
  return css + "margin: 0px; border: 0px; padding: 0px;";
}

std::string HtmlCss::rgba(const nimbel::common::Color& color) {
  return "rgba(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " +
         std::to_string(color.b) + ", " + std::to_string(color.a) + ")";
}

std::string HtmlCss::number(float value) {
  std::ostringstream out;
  // The stream's default precision hides float noise, so 0.1f prints as 0.1; a large value such as
  // 1000000 turns into 1e+06.
  out << value;
  return out.str();
}

// Unlike number, this keeps trailing zeros and never uses an exponent: 10.5 gives "10.500000".
std::string HtmlCss::fixed(float value) { return std::to_string(value); }

}  // namespace velhtml
