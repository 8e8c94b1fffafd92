#pragma once

#include <optional>
#include <vector>

#include "font/font_info.h"
#include "font/ocr/ocr_source_line_tables.h"
#include "font/ocr/ocr_text_target.h"
#include "model/text_model.h"

namespace font {

// The room an OCR block must fit in, points; 0 or less means no limit.
struct OcrBlockContainerBounds {
  float width_limit = 0.0f;
  float height_limit = 0.0f;
};

// The face an OCR line is measured in: the face its first planned span names, else the first
// catalogue face of a span's family key; null when none.
const nimbel::common::FontInfo* ocr_metrics_font(const nimbel::common::TextLine& line);

// Gives the OCR lines of one block one font size. The searchable PDF snaps lines within
// `tolerance` (a share of the median) to the character-weighted median size and spreads their
// spacing again. The other formats take the smaller of the weighted median source size of the
// single-row lines and the weighted median size at which lines fill their source width in Word,
// capped by `bounds`, and spread what is left of each fitted line's width as spacing.
void unify_ocr_block_fontsize(std::vector<nimbel::common::TextLine>& lines, const OcrTextTarget& target,
                              const OcrSourceLineTables& tables, float tolerance,
                              const std::optional<OcrBlockContainerBounds>& bounds);

}  // namespace font
