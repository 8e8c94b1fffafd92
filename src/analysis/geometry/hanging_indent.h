#pragma once

#include <utility>
#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

class HangingIndent {
 public:
  // Whether a block of lines has a hanging indent: the first line starts left of the second
  // and every later line starts about as far in as the second (within kIndentSlack) and not
  // left of the first. The second value is the first line's left minus the second's (0 for
  // fewer than two lines).
  static std::pair<bool, float> have_hanging_space(const std::vector<nimbel::common::TextLine>& lines);

  static constexpr float kIndentSlack = 5.0f;
  // How far a later line may start left of the first line.
  static constexpr float kLeftOfFirstSlack = 0.1f;
};

}  // namespace morvent::utils
