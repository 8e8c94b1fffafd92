#pragma once

#include <cstdint>
#include <optional>

#include "analysis/merging/line_scales.h"
#include "analysis/page_layout/docx/docx_flow_spacer.h"
#include "model/list_object.h"
#include "model/page.h"

// Spacer paragraphs inside one column of the DOCX flow, so that Word starts every flowing
// object where the source page had it. Positions and budgets are in twips.
namespace morvent::core {

// What the next column or section continues from: the last flowing object of a column.
struct DocxFlowColumnCarry {
  DocxFlowSpacerContext context;
  float flow_bottom = 0.0f;  // points
};

// Replaces the spaces before the column's flowing objects by spacer paragraphs (a last
// fraction of a line stays a space before). `carried` is the last flowing object before the
// column (null for none); `page_flow` is false inside text frames. `position`, when given, is
// the absolute flow position the column starts at and is advanced past it; `budget`, when
// given, is the height still free on the page and caps the gaps. Empty when the column has no
// flowing object.
std::optional<DocxFlowColumnCarry> materialize_docx_column_flow_spacers(nimbel::common::Column& column,
                                                                        const DocxFlowSpacerContext* carried,
                                                                        const utils::OcrInkRects& ink, bool page_flow,
                                                                        int64_t* budget, int64_t* position);

// Sets the space before of every list item after the first (with lines) so that Word's line
// boxes of neighbouring items keep the source distance between their baselines.
void respace_docx_list_items(nimbel::common::ListObject& list);

}  // namespace morvent::core
