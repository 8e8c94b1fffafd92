#pragma once

#include <vector>

#include "font/ocr/ocr_font_size_groups.h"
#include "font/ocr/ocr_line_ref.h"

namespace font {

// Gives each group of `lines` one font size: the members' shared source size, raised when their
// source widths ask for more, then lowered in half points until the members reach their target
// widths with the spacing Word would need. Only sizes and line heights change (the plans' metrics
// are cleared); spacing and scale stay. `evidence` is `lines` as the grouping saw it. True when a
// span changed.
bool fit_ocr_size_groups(std::vector<OcrLineRef>& lines,
                         const std::vector<morvent::utils::OcrFontSizeEvidence>& evidence,
                         const std::vector<morvent::utils::OcrFontSizeGroup>& groups);

}  // namespace font
