#pragma once

#include <string>
#include <string_view>

#include "model/text_model.h"

namespace morvent::conversion::docx {

// Text as written to Word: control characters below U+0020 other than TAB, LF and CR removed.
std::string docx_export_text(std::string_view text);

// The span's text as written to Word.
std::string get_span_text_for_docx_export(const nimbel::common::TextSpan& span);

// A span made by OCR: its OCR flag or one of its OCR source keys is set.
bool is_ocr_span(const nimbel::common::TextSpan& span);

// The mean natural glyph advance of the span's run in its Word face, points, from its resolved
// font plan (0 when not measured).
float plan_natural_advance(const nimbel::common::TextSpan& span);

// True when the span's text is one or more U+200B and nothing else and no tab precedes it.
bool span_is_zero_width_space_only(const nimbel::common::TextSpan& span);

}  // namespace morvent::conversion::docx
