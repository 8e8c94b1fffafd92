#pragma once

#include <optional>
#include <string>

#include "model/geometry.h"

namespace morvent::conversion::docx {

// The name of Word's highlight colour nearest to the opaque `colour` ("yellow", "darkCyan",
// ...) when it lies within a small distance of one of the sixteen; none otherwise.
std::optional<std::string> word_highlight_name(const nimbel::common::Color& colour);

}  // namespace morvent::conversion::docx
