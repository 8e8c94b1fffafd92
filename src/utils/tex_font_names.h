#pragma once

#include "utils/font_name_style.h"

#include <optional>
#include <string_view>

namespace morvent::utils {

// The design a TeX font name's codes give: "CMR10" roman, "CMSS10" sans serif, "CMTT10" and the
// European "SFIT1000" typewriter, "CMMI10" and the Euler fonts symbols.
enum class TexFontDesign { kUnknown, kRoman, kSansSerif, kTypewriter, kSymbol };

struct TexFontName {
  FontNameStyle style;
  TexFontDesign design = TexFontDesign::kUnknown;
};

// Reads a TeX font name: a family prefix ("cm", "ec", "sf", "lcm", "vn", ...), series and shape
// codes and a design size ("CMBXTI10": bold extended, text italic, 10 pt). A name read whole
// states its weight (bold only with a bold series), its small capitals and, unless it is a
// symbol font, its slant. None for a name that is not of that form or has a code this reading
// does not know.
std::optional<TexFontName> read_tex_font_name(std::string_view name);

}  // namespace morvent::utils
