#pragma once

#include "model/list_object.h"

namespace morvent::core {

// The level's marker run printed like `style`: emphasis flags, size (half-points), colour, the
// family in the ASCII, high-ANSI and complex-script slots and the East Asian name (else the
// family) in its own; no extra character spacing.
void set_level_marker_run(nimbel::common::ListLevelStyle& level, const nimbel::common::Style& style);

}  // namespace morvent::core
