/*
 * Turns the default appearance and rich text of a FreeText annotation into a text style. The
 * appearance string is split at whitespace and walked once from left to right; each operator looks
 * back at the tokens before it, and a later operator overwrites what an earlier one set. A colour
 * found in the rich text then takes precedence over that result. The style is written only at the
 * very end and only if a font was named, so a caller's defaults survive otherwise.
 */
#include "pdf/annotations/freetext_style.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Color;

struct DefaultAppearance {
  std::string font;  // resource name of "Tf", without the slash
  Color color;
};

// Takes a fraction, so 0.5 becomes 127. Non-finite input matters here because number() accepts
// "nan" and "inf".
int channel(double fraction) {
  if (!std::isfinite(fraction)) return 0;
  return static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 255.0);
}

// A token that does not start with a number, or is out of range, counts as 0. Trailing characters
// are ignored: "0.5x" reads as 0.5.
double number(std::string_view token) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() ? value : 0.0;
}

// The views point into the caller's text, which has to outlive them.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n\f", pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t\r\n\f", start), text.size());
    out.push_back(text.substr(start, end - start));
    pos = end;
  }
  return out;
}

// Operands before operator token i, or nothing when fewer than `count` precede it.
std::optional<std::vector<double>> operands(const std::vector<std::string_view>& all, std::size_t i,
                                            std::size_t count) {
  // Also keeps i - count from wrapping below zero: "1 rg" has its operator at index 1, so the
  // colour stays as it was.
  if (i < count) return std::nullopt;
  std::vector<double> values;
  for (std::size_t k = i - count; k < i; ++k) values.push_back(number(all[k]));
  return values;
}

// The last font and colour operators of a default appearance string win.
DefaultAppearance parse_default_appearance(std::string_view da) {
  DefaultAppearance result;
  const std::vector<std::string_view> all = tokens(da);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // In "/Helv 9 Tf" the operator is at index 2 and the name at 0; the size between them is not
    // read.
    if (all[i] == "Tf" && i >= 2 && all[i - 2].starts_with('/')) {
      result.font = std::string(all[i - 2].substr(1));
    } else if (all[i] == "rg") {
      if (const auto v = operands(all, i, 3))
        result.color = {channel((*v)[0]), channel((*v)[1]), channel((*v)[2]), 255};
    } else if (all[i] == "g") {
      if (const auto v = operands(all, i, 1))
        result.color = {channel((*v)[0]), channel((*v)[0]), channel((*v)[0]), 255};
    } else if (all[i] == "k") {
      if (const auto v = operands(all, i, 4)) {
        // Black scales down what the other inks leave: "0 1 1 0 k" gives 255, 0, 0 and "0 0 0 0.5
        // k" gives 127 three times.
        const double white = 1.0 - std::clamp((*v)[3], 0.0, 1.0);
        const auto ink = [&](double c) { return channel((1.0 - std::clamp(c, 0.0, 1.0)) * white); };
        result.color = {ink((*v)[0]), ink((*v)[1]), ink((*v)[2]), 255};
      }
    }
  }
  return result;
}

// Up to six characters after "color:#" read as base-16 digits; letters count on past 'f' and
// other characters are skipped, as readers of such rich text do.
std::optional<Color> rich_text_color(std::string_view rc) {
  pugi::xml_document xml;
  if (rc.empty() || !xml.load_buffer(rc.data(), rc.size())) return std::nullopt;
  // Takes the first styled span only; if its style has no such colour, later spans are not
  // searched.
  const pugi::xpath_node node = xml.select_node("//span/@style");
  if (!node) return std::nullopt;
  const std::string_view style = node.attribute().value();
  const std::size_t at = style.find("color:#");
  if (at == std::string_view::npos) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : style.substr(at + 7, 6)) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'z') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') digit = c - 'A' + 10;
    // "FF8000" gives 255, 128, 0. A letter past 'f' carries into the next digit: "0000z0" is 35 *
    // 16 = 560, so green 2 and blue 48.
    if (digit >= 0) value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return Color{static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
               static_cast<int>(value & 0xFF), 255};
}

}  // namespace

void apply_freetext_style(std::string_view da, std::string_view rc, nimbel::common::Style& style) {
  const DefaultAppearance appearance = parse_default_appearance(da);
  if (appearance.font.empty()) return;
  style.color = rich_text_color(rc).value_or(appearance.color);
  style.font_size = 12.0f;
  style.font_family = appearance.font;
  style.source_font_name = appearance.font;
  style.matched_font_name = appearance.font;
}

}  // namespace morvent::base
