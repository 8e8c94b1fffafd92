#pragma once

#include "morvent/convert_options.h"
#include "morvent/morvent_records.h"

namespace morvent::common {

// Copies a C options record into `target`: the flags, the language count clamped to 32 (a
// negative count is kept for the driver to reject), the two texts with their last byte forced
// to NUL, and the first min(count, 32) language codes (all 32 zero first). Returns 0, or 2 when
// the count is positive and the language array is null.
int copy_c_convert_options(const CConvertOptions& source, base::ConvertOptions& target);

}  // namespace morvent::common
