#pragma once

#include "model/enums.h"
#include "model/text_object.h"

// The DOCX corrections of the classifier's alignment.
namespace morvent::core {

// A one-row paragraph (not a list) far from the container's left edge and close to its right
// edge reads as right-aligned.
bool reads_as_single_row_right(const nimbel::common::Rect& container, const nimbel::common::TextObject& text);
// A centred OCR paragraph one of whose line breaks is a natural wrap is justified text.
bool centred_ocr_text_wraps(const nimbel::common::Rect& container, const nimbel::common::TextObject& text);

}  // namespace morvent::core
