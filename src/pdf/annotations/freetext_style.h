#pragma once

#include <string_view>

#include "model/text_model.h"

namespace morvent::base {

// The style of a FreeText annotation's text from its default appearance `da` ("0 0 1 rg /Helv 9
// Tf") and rich text `rc` (XHTML whose first span style may name "color:#RRGGBB"). Without a
// "Tf" operator the style is left as it is. Otherwise: colour from the "rg", "g" or "k" operator
// (black without one), replaced by the rich-text colour when there is one, opaque; size 12; the
// font resource name as family and as source and matched font name.
void apply_freetext_style(std::string_view da, std::string_view rc, nimbel::common::Style& style);

}  // namespace morvent::base
