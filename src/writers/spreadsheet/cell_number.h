#pragma once

#include <optional>
#include <string>

namespace velxlsx {

// A cell text as the number a spreadsheet stores for it.
struct CellNumber {
  double value = 0.0;
  bool whole = false;  // no fraction part: shown with the whole-number format

  // The number of a text of ASCII digits with at most one inner full stop (zeros before the
  // whole part and white space at the end allowed) whose digits a stored number keeps: at most
  // 15 significant digits. Every other text stays text: signs, group separators, "5.", ".5",
  // long identifiers and integers beyond 64 bits.
  static std::optional<CellNumber> read(const std::string& text);
};

}  // namespace velxlsx
