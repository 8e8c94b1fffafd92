#pragma once

#include <cstddef>

#include "model/enums.h"
#include "model/text_object.h"

// The corrections of the classifier's alignment and what the stored alignment lets follow.
namespace morvent::core {

// A one-row paragraph (not a list) far from the container's left edge and close to its right
// edge reads as right-aligned.
bool reads_as_single_row_right(const nimbel::common::Rect& container, const nimbel::common::TextObject& text);
// A centred OCR paragraph one of whose line breaks is a natural wrap is justified text.
bool centred_ocr_text_wraps(const nimbel::common::Rect& container, const nimbel::common::TextObject& text);

// Tab stops are laid out for a left paragraph (unless the classifier could not decide a
// paragraph of several lines) and for a one-line justified one.
bool paragraph_takes_tab_stops(nimbel::common::AlignmentType stored, nimbel::common::AlignmentType classified,
                               std::size_t line_count);

}  // namespace morvent::core
