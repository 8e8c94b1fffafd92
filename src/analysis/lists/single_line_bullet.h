#pragma once

#include <vector>

#include "analysis/lists/numbering_options.h"
#include "model/list_object.h"

// A block of one line that is a bullet item on its own ("• Item", "– Item").
namespace morvent::core {

// Fills `list` with one bullet item made of the line (moved out of `lines`) when the line's
// first glyph is a safe bullet or a symbol-font glyph set apart like one; false and no change
// otherwise.
bool build_single_line_bullet(nimbel::common::ListObject& list, std::vector<nimbel::common::TextLine>& lines,
                              const utils::NumberingOptions& options);

}  // namespace morvent::core
