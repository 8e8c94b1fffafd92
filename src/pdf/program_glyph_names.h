#pragma once

#include <string>
#include <vector>

#include "pdf/engine/pdfium_api.h"

namespace morvent::base {

// The glyph names of the codes 0 to 255 of a simple font, as the encoding of its embedded Type 1
// or CFF program gives them (an empty name where it gives none); empty for a font without such
// a program. Read once per font for the thread's open document. Needs no engine lock: it takes
// it only to read the program.
const std::vector<std::string>& program_glyph_names(engine::FPDF_FONT font);

}  // namespace morvent::base
