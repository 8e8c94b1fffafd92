#include "utils/tex_font_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace morvent::utils {
namespace {

// Family prefixes, longest first: Computer Modern, its EC and cm-super forms (text companion,
// European, Cyrillic LH), the Euler fonts and the LX fonts' "l" forms.
constexpr std::array<std::string_view, 10> kFamilies = {"llcm", "lcm", "lec", "ltc", "cm",
                                                        "ec",   "tc",  "sf",  "eu",  "la"};

enum class Slant { kNone, kUpright, kItalic };

struct Code {
  std::string_view letters;
  bool bold = false;
  Slant slant = Slant::kNone;
  bool small_caps = false;
};

// Series and shape codes, longest first where one begins another.
constexpr Code kCodes[] = {
    {"tcsc", false, Slant::kUpright, true},  // typewriter caps and small caps
    {"csc", false, Slant::kUpright, true},   // caps and small caps
    {"dunh", false, Slant::kUpright},        // Dunhill
    {"inch", false, Slant::kUpright},
    {"bx", true, Slant::kUpright},         // bold extended
    {"sx", true, Slant::kUpright},         // sans bold extended
    {"xc", true, Slant::kUpright, true},   // bold caps and small caps
    {"bi", true, Slant::kItalic},          // bold italic
    {"bl", true, Slant::kItalic},          // bold slanted
    {"cc", false, Slant::kUpright, true},  // caps and small caps
    {"tc", false, Slant::kUpright, true},  // typewriter caps
    {"fib", false, Slant::kUpright},       // Fibonacci
    {"fi", false, Slant::kItalic},         // funny italic
    {"ff", false, Slant::kUpright},        // funny font
    {"itt", false, Slant::kItalic},        // italic typewriter
    {"it", false, Slant::kItalic},
    {"ti", false, Slant::kItalic},  // text italic
    {"sl", false, Slant::kItalic},  // slanted
    {"st", false, Slant::kItalic},  // slanted typewriter
    {"si", false, Slant::kItalic},  // sans italic
    {"mi", false, Slant::kItalic},  // math italic
    {"rm", false, Slant::kUpright},
    {"ss", false, Slant::kUpright},   // sans
    {"tt", false, Slant::kUpright},   // typewriter
    {"vtt", false, Slant::kUpright},  // variable-width typewriter
    {"tex", false, Slant::kUpright},
    {"dc", false, Slant::kUpright},  // demi-condensed
    {"lq", false, Slant::kUpright},  // quotation light
    {"sy"},                          // symbols: the slant is the font's
    {"ex"},                          // extensible symbols
    {"b", true, Slant::kUpright},
    {"r", false, Slant::kUpright},
    {"q", false, Slant::kUpright},  // quotation
    {"l", false, Slant::kUpright},  // light
    {"i", false, Slant::kItalic},
    {"u", false, Slant::kItalic},  // unslanted italic: an italic's shapes
};

std::string lower_letters_before_size(std::string_view name) {
  std::size_t letters = 0;
  while (letters < name.size() && std::isalpha(static_cast<unsigned char>(name[letters]))) ++letters;
  const bool sized = letters < name.size() &&
                     std::all_of(name.begin() + letters, name.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!sized) return {};
  std::string lower(name.substr(0, letters));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

const Code* code_at(std::string_view rest) {
  const auto found = std::find_if(std::begin(kCodes), std::end(kCodes),
                                  [rest](const Code& code) { return rest.starts_with(code.letters); });
  return found == std::end(kCodes) ? nullptr : found;
}

// The style of the codes after the family prefix; none when a code is unknown.
std::optional<FontNameStyle> style_of_codes(std::string_view rest) {
  if (rest.empty()) return std::nullopt;
  bool bold = false, upright = false, italic = false, small_caps = false;
  while (!rest.empty()) {
    const Code* code = code_at(rest);
    if (code == nullptr) return std::nullopt;
    bold = bold || code->bold;
    upright = upright || code->slant == Slant::kUpright;
    italic = italic || code->slant == Slant::kItalic;
    small_caps = small_caps || code->small_caps;
    rest.remove_prefix(code->letters.size());
  }
  FontNameStyle style;
  style.bold = bold;
  if (italic || upright) style.italic = italic;
  style.small_caps = small_caps;
  return style;
}

}  // namespace

std::optional<FontNameStyle> tex_font_name_style(std::string_view name) {
  const std::string letters = lower_letters_before_size(name);
  for (std::string_view family : kFamilies) {
    if (letters.starts_with(family)) return style_of_codes(std::string_view(letters).substr(family.size()));
  }
  return std::nullopt;
}

}  // namespace morvent::utils
