#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// Marks span i of the line as a superscript at its neighbour's size (the previous span, the
// second for the first) when it is a smaller span, or a short run of circled numbers, raised
// above the line box's centre by more than a fifth of its height. A lone quotation mark and a
// line of one span are left alone. Returns whether the span was marked.
bool mark_superscript_span(nimbel::common::TextLine& line, std::size_t i,
                           const nimbel::common::Rect& line_box);

// The same rule over every span of a line that is horizontal or has no vertical span; stands
// in for the font adjuster's superscript metric normalisation.
void normalize_superscript_font_metrics(nimbel::common::TextLine& line);

}  // namespace morvent::utils
