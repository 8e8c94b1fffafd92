#pragma once

#include "pdf/engine/pdfium_api.h"

#include <vector>

namespace morvent::base {

// For each character index of the thread's current text page, the text object that painted
// it (null when none). Filled by text extraction, read and emptied by the source-order step.
std::vector<engine::FPDF_PAGEOBJECT>& current_text_char_source_objects();

}  // namespace morvent::base
