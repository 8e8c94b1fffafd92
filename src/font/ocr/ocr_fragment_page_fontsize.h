#pragma once

#include <vector>

#include "model/page.h"

// Two further OCR size passes: one size for the fragments layout cut from one source line, and
// one common size for lines of nearly equal sizes on a page.
namespace font {

// For a word-processor document: the text lines that each hold one part of a source line take
// the fragments' weighted median size, their spacing scaled with it. True when a line changed.
bool unify_ocr_source_line_fragment_fontsize(nimbel::common::Page& page);

// For the formats that lay text out in their own flow (not a word-processor document, nor text
// over a page image): OCR lines whose first sizes lie within `tolerance`
// points of a cluster's smallest take the cluster's character-weighted median in half points.
void unify_ocr_page_fontsize(std::vector<nimbel::common::PageObject>& objects, float tolerance);

}  // namespace font
