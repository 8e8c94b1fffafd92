#pragma once

#include <optional>
#include <string_view>

#include "model/enums.h"

namespace velppt {

// True when the level text holds "%1" with `before` right before its first occurrence and
// `after` right after it; an empty side is no condition. Texts shorter than two bytes never match.
bool level_text_has_marker(std::string_view level_text, std::string_view before,
                           std::string_view after);

// The DrawingML automatic numbering scheme of a list level; none when the format cannot be
// written as automatic numbering (bullets included).
std::optional<std::string_view> choose_autonum_scheme(nimbel::common::LevelNumFmt format,
                                                      std::string_view level_text);

}  // namespace velppt
