#pragma once

#include <cstdint>

#include "model/text_object.h"

// Word paragraph policies of the DOCX export: how a line box splits around its baseline and
// the form of a paragraph's spacing that the writer expects.
namespace morvent::core {

// Splits a Word line box of `line` twips into the parts above and below the baseline, given
// the ascent and descent (twips) of the runs. Exact and at-least boxes spread the difference
// evenly; a multiple box shorter than its runs scales the ascent; otherwise the ascent is
// kept. False on overflow, a non-positive line, a zero sum or a negative part.
bool resolve_docx_word_line_box_extents(int32_t rule, int64_t ascent, int64_t descent, int64_t line,
                                        int64_t* above, int64_t* below);

// Rounds the spaces before and after to whole twips (at least 0; non-finite becomes 0). A rule
// other than multiple or at-least becomes exact; an unusable value takes the source's line
// pitch, for one line the paragraph's flow line height, at least its largest font size (0.05 pt
// when it has none). The two line-counting rules take 1 line for an
// unusable value.
void finalize_docx_paragraph_spacing(nimbel::common::TextObject& text);

// The exact line height that finalize_docx_paragraph_spacing gives a paragraph without a usable
// one, so that flow estimates made before it count the height the writer will emit.
float resolve_docx_unmeasured_exact_line_height(const nimbel::common::TextObject& text);

}  // namespace morvent::core
