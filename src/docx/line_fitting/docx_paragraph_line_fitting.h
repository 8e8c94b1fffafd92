#pragma once

#include <vector>

#include "docx/line_fitting/docx_source_line_fitting.h"
#include "docx/line_fitting/paragraph_context.h"
#include "model/geometry.h"
#include "model/text_model.h"

// The line fitting of one paragraph: the preparation every paragraph goes through (OCR visual
// rows, single-line clean-up, symbol bullets, line seams and trailing whitespace runs), then
// the OCR road for a paragraph made only of recognised text, or the source road for any other.
namespace morvent::common {

// `left` and `right` (either may be null) are the paragraph's indents; the fitting may change
// them.
void fit_paragraph_lines(std::vector<nimbel::common::TextLine>& lines, const nimbel::common::Rect& rect,
                         const font::ParagraphContext& context, float* left, float* right,
                         const LineFittingServices& services);

// One step of a running box union: an invalid union takes the next box whatever it is; a valid
// one grows by valid boxes only.
void grow_box_union(nimbel::common::Rect& running, const nimbel::common::Rect& box);

// Every line holds an OCR-keyed span and no other span holds visible text.
bool is_all_ocr_paragraph(const std::vector<nimbel::common::TextLine>& lines);

// A paragraph of at least two lines that is not all-OCR and is not a table cell, contents
// entry, list marker or header or footer text is sampled for the document's font-pair scales.
bool uses_docx_shared_font_pair_scale_samples(const std::vector<nimbel::common::TextLine>& lines,
                                              const font::ParagraphContext& context);

// Line seams of a DOCX source paragraph: a line that wraps between two Latin letters (or after
// a slash or backslash) ends in a zero-width space run; one that wraps between Korean
// syllables ends in a zero-width seam space. Then each line's trailing whitespace character is
// cut into a run of its own without a box.
void append_docx_line_seams(std::vector<nimbel::common::TextLine>& lines);

}  // namespace morvent::common
