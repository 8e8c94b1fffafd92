#pragma once

#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"

namespace morvent::base {

// `first` applied, then `then`.
TextMatrix compose(const TextMatrix& first, const TextMatrix& then);

// True when some whitespace-separated word of the text object starts with a character other
// than a line break. Call under the engine lock.
bool has_visible_words(engine::FPDF_PAGEOBJECT text_object, engine::FPDF_TEXTPAGE text_page);

}  // namespace morvent::base
