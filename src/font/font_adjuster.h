#pragma once

#include "model/text_model.h"

namespace font {

// Adjusts the output font measures of spans.
class FontAdjuster {
 public:
  FontAdjuster() = delete;

  // Clears the span's DOCX character spacing: spacing 0, horizontal scale 100 when below 1,
  // and `exact` stored as the flag that the spacing is an exact value to be written.
  static void clear_docx_character_spacing(nimbel::common::TextSpan& span, bool exact);

  // OCR text tests (font_adjuster_ocr_text.cpp): at least one Latin letter and no letter of
  // another script; spaces, digits, punctuation, symbols and marks are neutral.
  static bool is_latin_only_ocr_span(const nimbel::common::TextSpan& span);
  static bool is_latin_only_ocr_text_line(const nimbel::common::TextLine& line);

  // True when the span's stored font plan still fits it: no plan, or a plan measured for the
  // span's own font family.
  static bool resolved_font_plan_matches_span(const nimbel::common::TextSpan& span);
};

}  // namespace font
