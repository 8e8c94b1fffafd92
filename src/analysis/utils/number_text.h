#pragma once

#include <string>

namespace morvent::utils {

class NumberText {
 public:
  // Whether a cell text may be written as a number without changing what it shows: ASCII
  // digits with at most one inner full stop, trailing white space allowed. Texts a number
  // would alter stay text: a leading zero before another digit ("007") and more significant
  // digits than a double keeps exactly (long identifiers).
  static bool string_is_number(const std::string& text);
};

}  // namespace morvent::utils
