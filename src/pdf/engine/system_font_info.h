#pragma once

#include <string>
#include <vector>

#include "pdf/engine/pdfium_api_fonts.h"

namespace morvent::base::engine {

// The system font info we give the engine in place of its default one, whose first use opens
// every font file below the font folders. It answers from the engine face list of the same
// folders (engine_face_list.h, cached per user): a request for Latin text (the ANSI charset)
// whose face name no installed face's name contains gets what the default would give (the
// face of the Windows name of a standard font, "Courier New" for a fixed-pitch request, or
// nothing). Every other request goes to the engine's default font info, which then scans.
//
// `roots` are the engine's user font folders. A new record, freed by its Release (the engine
// calls it when it stops or takes another record). Its callbacks run under the engine mutex.
FPDF_SYSFONTINFO* new_system_font_info(std::vector<std::string> roots);

}  // namespace morvent::base::engine
