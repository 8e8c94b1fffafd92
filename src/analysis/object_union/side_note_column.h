#pragma once

#include <vector>

#include "model/object.h"
#include "model/text_model.h"

namespace morvent::core {

// An OCR paragraph with a narrow column of short rows hugging its right edge (side notes,
// references, dates): splits its spans at the column's left edge into a main and a side part.
// On true both parts are non-empty and `spans` is emptied; on false both outputs are empty and
// `spans` is unchanged.
bool partition_docx_ocr_side_note_column(const nimbel::common::Object& object,
                                         std::vector<nimbel::common::TextSpan>& spans,
                                         std::vector<nimbel::common::TextSpan>* main,
                                         std::vector<nimbel::common::TextSpan>* side);

}  // namespace morvent::core
