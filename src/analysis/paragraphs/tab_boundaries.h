#pragma once

#include "analysis/paragraphs/paragraph_chars.h"
#include "model/text_model.h"

// Tests of the tab-stop analysis over two spans that follow each other in a line: a on the
// left, b on the right.
namespace morvent::core {

// Whitespace of the source text (not inserted by extraction) touches the boundary.
bool span_boundary_has_authored_layout_space(const nimbel::common::TextSpan& a,
                                             const nimbel::common::TextSpan& b);
// The larger positive font size, else the larger box height of the two glyphs facing each
// other across the boundary, else 0.
float docx_tab_boundary_em(const nimbel::common::TextSpan& a, const nimbel::common::TextSpan& b);
// The boundary is a jump much wider than a space with no whitespace at it: origins more than
// 1.5 em apart and boxes more than 1.2 em apart.
bool span_boundary_is_tab_gap(const nimbel::common::TextSpan& a, const nimbel::common::TextSpan& b);
// The DOCX boundary test: native spans by the tab-gap test, OCR spans (with ocr_tab_gaps) by
// their source lines and box gap; a mixed pair never, nor a boundary another span of the line
// paints into.
bool is_docx_tab_boundary(const nimbel::common::TextLine& line, const nimbel::common::TextSpan& a,
                          const nimbel::common::TextSpan& b, bool ocr_tab_gaps);

}  // namespace morvent::core
