#pragma once

#include <vector>

#include "model/page_object.h"

namespace morvent::core {

// Whether a page object may shape the DOCX sections and columns: false only for an unrotated
// one-line text block of punctuation whose row another unrotated text block of the page shares
// (a leader or separator on the row of other text); true otherwise, also without text.
bool is_docx_section_column_evidence(const nimbel::common::PageObject& object,
                                     const std::vector<nimbel::common::PageObject>& page_objects);

}  // namespace morvent::core
