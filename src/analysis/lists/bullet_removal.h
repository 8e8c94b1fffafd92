#pragma once

#include <cstdint>
#include <vector>

#include "model/text_model.h"
#include "model/text_object.h"

// Moving an item's bullet glyph into its marker object, and re-encoding bullets of a Wingdings
// source for Wingdings output.
namespace morvent::core {

// Moves the first `bullet` glyph of the item's first line (and the blanks after it) into a new
// line of `markers`; appends exactly one gap (body left minus bullet right, 0 without a bullet).
void RemoveBulletAndWhitespace(nimbel::common::TextObject& item, std::uint32_t bullet, std::vector<float>& gaps,
                               nimbel::common::TextObject& markers);

// A bullet of a Wingdings source font becomes its Wingdings private-use code (in `out`) and the
// marker style names "Wingdings". False and no change otherwise.
bool apply_source_charset_bullet(nimbel::common::Style& marker_style, const nimbel::common::TextSpan& source,
                                 std::uint32_t code_point, std::uint32_t& out);

}  // namespace morvent::core
