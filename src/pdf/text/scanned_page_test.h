#pragma once

#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"

namespace morvent::base {

// `first` applied, then `then`.
TextMatrix compose(const TextMatrix& first, const TextMatrix& then);

}  // namespace morvent::base
