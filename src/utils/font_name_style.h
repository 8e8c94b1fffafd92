#pragma once

#include <optional>
#include <string_view>

namespace morvent::utils {

// What a font's name says of its weight, slant and small capitals. A weight or slant the name
// does not state stays unset, for the font's other facts to decide.
struct FontNameStyle {
  std::optional<bool> bold;
  std::optional<bool> italic;
  bool small_caps = false;
};

// Reads a font's name, subset tag and all: a TeX font name ("CMBX10", "ECTI1000") by its
// series and shape codes, any other by its words ("Bold", "Semibold", "Regular", "Italic",
// "Oblique", "It", "SmallCaps", ...). Slant and small-caps abbreviations count only after the
// family's first word, so "Italian" or "ITC..." stay upright; "SC" counts only after the
// family ("Foo-SC", not "NotoSansSC-Regular", where it names the script).
FontNameStyle font_name_style(std::string_view name);

}  // namespace morvent::utils
