#pragma once

#include "utils/font_name_style.h"

#include <optional>
#include <string_view>

namespace morvent::utils {

// The style of a TeX font name: a family prefix ("cm", "ec", "sf", "lcm", ...), series and
// shape codes and a design size ("CMBXTI10": bold extended, text italic, 10 pt). A name read
// whole states its weight (bold only with a bold series), its small capitals and, unless it
// is a symbol font, its slant. None for a name that is not of that form or has a code this
// reading does not know.
std::optional<FontNameStyle> tex_font_name_style(std::string_view name);

}  // namespace morvent::utils
