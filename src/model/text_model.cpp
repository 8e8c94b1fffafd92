#include "model/text_model.h"

#include <functional>
#include <tuple>

namespace nimbel::common {

namespace {

// Every field that takes part in style equality; has_char_spacing is left out on purpose.
auto equality_key(const Style& s) {
  return std::tie(s.join_barrier, s.leading_flags, s.underline, s.strike_through, s.double_underline,
                  s.double_strike, s.overline,
                  s.has_background, s.bold, s.italic, s.hyperlink, s.internal_link, s.superscript,
                  s.subscript, s.trailing_flags, s.horizontal_scale, s.font_size, s.char_spacing,
                  s.baseline_shift, s.line_height, s.color, s.background_color, s.underline_color,
                  s.decoration_color, s.overline_color, s.language, s.link_target, s.bookmark_link,
                  s.font_family, s.source_font_name, s.matched_font_name, s.further_font_names,
                  s.carried_strings_a, s.carried_flag, s.carried_strings_b);
}

}  // namespace

bool operator==(const Style& a, const Style& b) { return equality_key(a) == equality_key(b); }

std::size_t StyleHash::operator()(const Style& style) const {
  std::size_t seed = std::hash<std::string>{}(style.font_family);
  const auto mix = [&seed](std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  };
  mix(std::hash<float>{}(style.font_size));
  mix(static_cast<std::size_t>(style.bold) | static_cast<std::size_t>(style.italic) << 1);
  mix(static_cast<std::size_t>(style.color.r) << 24 ^ static_cast<std::size_t>(style.color.g) << 16 ^
      static_cast<std::size_t>(style.color.b) << 8 ^ static_cast<std::size_t>(style.color.a));
  return seed;
}

}  // namespace nimbel::common
