#pragma once

#include <functional>
#include <vector>

#include "model/text_model.h"

// Word-unit wrap control of an all-OCR paragraph: lines break in Word where the page image
// breaks them, and a table-cell paragraph keeps room for its widest closing line.
namespace morvent::common {

// Predicted width in Word of a run, in points.
using OcrRunWidth = std::function<float(const nimbel::common::TextSpan&)>;

// Twips of tracking that make a line of width `line` no longer hold the next line's first word
// of width `next_word` in `available` points, or that tighten an overfull line; 0 when none is
// needed or a width is not positive.
int ocr_next_word_tracking_twips(double available, double line, double next_word);

// Width of the first word of `line`: up to a space (not included) or a hyphen (included), or the
// first character alone when it is a full-width East Asian one; 0 without a visible character.
float ocr_first_word_width(const nimbel::common::TextLine& line, const OcrRunWidth& width);

// The sum of the run widths of the line, placeholders left out.
float ocr_line_width(const nimbel::common::TextLine& line, const OcrRunWidth& width);

// Tracks each line (but explicit line breaks and the last line) so that the next line's first
// word does not fit after it, then tightens every line wider than its room. `available[i]` is
// the room of line i in points.
void apply_ocr_wrap_control(std::vector<nimbel::common::TextLine>& lines, const std::vector<float>& available,
                            const OcrRunWidth& width);

// The largest left space of a table-cell paragraph in `available_width` that leaves room for
// each closing line (the last and those before a line break) and half its largest font size;
// none (the largest float) when no line needs it.
float ocr_table_cell_left_space_limit(const std::vector<nimbel::common::TextLine>& lines, float available_width,
                                      float left, const OcrRunWidth& width);

}  // namespace morvent::common
