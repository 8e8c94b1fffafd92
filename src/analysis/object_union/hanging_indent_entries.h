#pragma once

#include <vector>

#include "model/object.h"
#include "model/page.h"

namespace morvent::core {

// OCR text set as hanging-indent entries (first line flush, continuation lines indented by about
// one to two and a half font sizes, entries ending short): one paragraph per entry. True when
// the lines were taken (consumed); false leaves them untouched.
bool try_split_ocr_hanging_indent_entries(const nimbel::common::Object& object, nimbel::common::Page& page,
                                          std::vector<nimbel::common::TextLine>& lines);

}  // namespace morvent::core
