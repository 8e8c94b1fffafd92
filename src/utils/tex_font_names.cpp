#include "utils/tex_font_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace morvent::utils {
namespace {

// How a family names its shapes: Computer Modern and the Vietnamese fonts call the text italic
// "ti" and know no "it" or "st"; the European fonts and those after them name their typewriter
// italic and slanted typewriter "it" and "st" ("ecti" is the text italic); every Euler font is a
// mathematical one.
enum class Naming { kComputerModern, kEuropean, kMath };

struct Family {
  std::string_view letters;
  Naming naming;
};

// Family prefixes, longest first: Computer Modern and its LaTeX "l" forms, the European fonts
// (EC, cm-super's "sf", the text companions "tc", Cyrillic LH "la", Latin Modern "lm") and their
// "l" forms, the Vietnamese "vn" fonts and the Euler fonts.
constexpr std::array<Family, 12> kFamilies{{
    {"llcm", Naming::kComputerModern},
    {"lcm", Naming::kComputerModern},
    {"lec", Naming::kEuropean},
    {"ltc", Naming::kEuropean},
    {"cm", Naming::kComputerModern},
    {"ec", Naming::kEuropean},
    {"tc", Naming::kEuropean},
    {"sf", Naming::kEuropean},
    {"la", Naming::kEuropean},
    {"lm", Naming::kEuropean},
    {"vn", Naming::kComputerModern},
    {"eu", Naming::kMath},
}};

enum class Slant { kNone, kUpright, kItalic };

// The design a code gives; kTypewriterIfEuropean the typewriter in a family of European naming.
enum class CodeDesign { kNone, kRoman, kSansSerif, kTypewriter, kTypewriterIfEuropean, kSymbol };

struct Code {
  std::string_view letters;
  bool bold;
  Slant slant;
  bool small_caps;
  CodeDesign design;
};

constexpr Slant kUp = Slant::kUpright;
constexpr Slant kIt = Slant::kItalic;
constexpr Slant kAny = Slant::kNone;  // symbols: the slant is the font's

// Series and shape codes, longest first where one begins another. Codes without a design change
// only a width, weight or slant: "l" light, "q" quotation, "dc" demi-condensed.
constexpr Code kCodes[] = {
    {"tcsc", false, kUp, true, CodeDesign::kTypewriter},  // typewriter caps and small caps
    {"csc", false, kUp, true, CodeDesign::kRoman},        // caps and small caps
    {"dunh", false, kUp, false, CodeDesign::kRoman},      // Dunhill
    {"inch", false, kUp, false, CodeDesign::kNone},
    {"bx", true, kUp, false, CodeDesign::kRoman},                  // bold extended
    {"sx", true, kUp, false, CodeDesign::kSansSerif},              // sans bold extended
    {"xc", true, kUp, true, CodeDesign::kRoman},                   // bold caps and small caps
    {"bi", true, kIt, false, CodeDesign::kRoman},                  // bold italic
    {"bl", true, kIt, false, CodeDesign::kRoman},                  // bold slanted
    {"cc", false, kUp, true, CodeDesign::kRoman},                  // caps and small caps
    {"tc", false, kUp, true, CodeDesign::kTypewriter},             // typewriter caps
    {"fib", false, kUp, false, CodeDesign::kRoman},                // Fibonacci
    {"fi", false, kIt, false, CodeDesign::kNone},                  // funny italic
    {"ff", false, kUp, false, CodeDesign::kNone},                  // funny font
    {"itt", false, kIt, false, CodeDesign::kTypewriter},           // italic typewriter
    {"it", false, kIt, false, CodeDesign::kTypewriterIfEuropean},  // italic (typewriter)
    {"ti", false, kIt, false, CodeDesign::kRoman},                 // text italic
    {"sl", false, kIt, false, CodeDesign::kRoman},                 // slanted
    {"st", false, kIt, false, CodeDesign::kTypewriterIfEuropean},  // slanted typewriter
    {"si", false, kIt, false, CodeDesign::kSansSerif},             // sans italic
    {"mi", false, kIt, false, CodeDesign::kSymbol},                // math italic
    {"rm", false, kUp, false, CodeDesign::kRoman},
    {"ss", false, kUp, false, CodeDesign::kSansSerif},
    {"tt", false, kUp, false, CodeDesign::kTypewriter},
    {"vtt", false, kUp, false, CodeDesign::kNone},  // variable-width typewriter: not monospaced
    {"tex", false, kUp, false, CodeDesign::kNone},
    {"dc", false, kUp, false, CodeDesign::kNone},
    {"lq", false, kUp, false, CodeDesign::kNone},  // quotation light
    {"sy", false, kAny, false, CodeDesign::kSymbol},
    {"ex", false, kAny, false, CodeDesign::kSymbol},  // extensible symbols
    {"b", true, kUp, false, CodeDesign::kRoman},
    {"r", false, kUp, false, CodeDesign::kRoman},
    {"q", false, kUp, false, CodeDesign::kNone},
    {"l", false, kUp, false, CodeDesign::kNone},
    {"i", false, kIt, false, CodeDesign::kNone},
    {"u", false, kIt, false, CodeDesign::kRoman},  // unslanted italic: an italic's shapes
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

// What the codes' designs make together: a sans serif or typewriter code gives its design to
// the codes around it ("ssbx", "sltt"), a symbol code to roman ones ("mib"); roman needs every
// code roman; in a mathematical family every name is of symbols.
class DesignOfCodes {
 public:
  explicit DesignOfCodes(Naming naming) : naming_(naming) {}
  void add(CodeDesign design) {
    sans_ = sans_ || design == CodeDesign::kSansSerif;
    typewriter_ = typewriter_ || design == CodeDesign::kTypewriter ||
                  (design == CodeDesign::kTypewriterIfEuropean && naming_ == Naming::kEuropean);
    symbol_ = symbol_ || design == CodeDesign::kSymbol;
    all_roman_ = all_roman_ && design == CodeDesign::kRoman;
  }
  TexFontDesign design() const {
    if (naming_ == Naming::kMath) return TexFontDesign::kSymbol;
    if (sans_) return TexFontDesign::kSansSerif;
    if (typewriter_) return TexFontDesign::kTypewriter;
    if (symbol_) return TexFontDesign::kSymbol;
    return all_roman_ ? TexFontDesign::kRoman : TexFontDesign::kUnknown;
  }

 private:
  Naming naming_;
  bool sans_ = false, typewriter_ = false, symbol_ = false, all_roman_ = true;
};

// The style and design of the codes after the family prefix; none when a code is unknown.
std::optional<TexFontName> read_codes(std::string_view rest, Naming naming) {
  if (rest.empty()) return std::nullopt;
  bool bold = false, upright = false, italic = false, small_caps = false;
  DesignOfCodes design(naming);
  while (!rest.empty()) {
    const Code* code = code_at(rest);
    if (code == nullptr) return std::nullopt;
    bold = bold || code->bold;
    upright = upright || code->slant == Slant::kUpright;
    italic = italic || code->slant == Slant::kItalic;
    small_caps = small_caps || code->small_caps;
    design.add(code->design);
    rest.remove_prefix(code->letters.size());
  }
  TexFontName read;
  read.style.bold = bold;
  if (italic || upright) read.style.italic = italic;
  read.style.small_caps = small_caps;
  read.design = design.design();
  return read;
}

}  // namespace

std::optional<TexFontName> read_tex_font_name(std::string_view name) {
  const std::string letters = lower_letters_before_size(name);
  for (const Family& family : kFamilies) {
    if (letters.starts_with(family.letters)) {
      return read_codes(std::string_view(letters).substr(family.letters.size()), family.naming);
    }
  }
  return std::nullopt;
}

}  // namespace morvent::utils
