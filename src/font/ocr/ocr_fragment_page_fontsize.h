#pragma once

#include <vector>

#include "model/enums.h"
#include "model/page.h"

// Two further OCR size passes: one size for the fragments layout cut from one source line, and
// one common size for lines of nearly equal sizes on a page of the simple formats.
namespace font {

// DOCX only: the text lines that each hold one part of a source line take the fragments'
// weighted median size, their spacing scaled with it. True when a line changed.
bool unify_ocr_source_line_fragment_fontsize(nimbel::common::Page& page, nimbel::common::ConvertType type);

// Not for DOCX, searchable PDF or OFD: OCR lines whose first sizes lie within `tolerance`
// points of a cluster's smallest take the cluster's character-weighted median in half points.
void unify_ocr_page_fontsize(std::vector<nimbel::common::PageObject>& objects, nimbel::common::ConvertType type,
                             float tolerance);

}  // namespace font
