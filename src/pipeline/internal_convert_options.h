#pragma once

#include "morvent/convert_options.h"

namespace morvent::base {

// The driver's copy of a caller's options, the record a converter is constructed from.
struct InternalConvertOptions : ConvertOptions {};

// A byte-for-byte copy of `options` whose bool fields are then forced to 0 or 1 (a host may
// hand any byte; reading a bool that holds another value is undefined) and whose two texts end
// in a NUL at their last byte.
InternalConvertOptions copy_convert_options(const ConvertOptions& options);

// The per_page_output flag of a host's record, read as a byte.
bool per_page_output_requested(const ConvertOptions& options);

// Whether the driver accepts the record: ocr_language_count within 0 to 32.
bool has_valid_ocr_language_count(const ConvertOptions& options);

}  // namespace morvent::base
