#pragma once

#include <optional>
#include <vector>

#include "docx/line_fitting/docx_paragraph_fit.h"
#include "docx/line_fitting/docx_run_measures.h"
#include "docx/line_fitting/docx_wrap_fitting.h"

namespace morvent::common {

// A full line (predicted within 40 twips of its room) whose runs differ in spacing by a twip or
// two gets one spacing for all its runs, the letter-weighted mean, when its source glyphs are
// evenly spaced. `known_natural[i]`, where set, is line i's predicted width (no whole-twip
// rounding) measured since the line last changed, used in place of measuring it again.
void track_full_lines_uniformly(DocxParagraphFit& fit, const DocxRunMeasures& measures, const DocxWrapWidths& widths,
                                const std::vector<std::optional<float>>& known_natural = {});

}  // namespace morvent::common
