#pragma once

#include <functional>
#include <vector>

#include "font/ocr/ocr_document_font_plan.h"
#include "model/page.h"

namespace morvent::common {

// An empty replacement list replaces nothing.
using font::OcrCompatibilitySubstitutions;

// Calls `visit` on every span of every line of the objects: text objects; a list's own lines,
// its marker texts, item bodies and grouped item texts; a contents list's heading and entries;
// a table's caption and cell texts.
void visit_page_object_spans(std::vector<nimbel::common::PageObject>& objects,
                             const std::function<void(nimbel::common::TextSpan&)>& visit);

// Replaces the compatibility characters of the page's OCR spans (unit symbols, composed forms)
// that the OCR document face cannot draw by their substitutes, each character's box cut in
// equal parts along the writing direction; a degree sign before "°C" is not doubled. Spans of
// the page's span lists, loose, header and footer objects, section columns and text frames.
void normalize_page_ocr_compatibility_units(nimbel::common::Page& page,
                                            const OcrCompatibilitySubstitutions& substitutions);

}  // namespace morvent::common
