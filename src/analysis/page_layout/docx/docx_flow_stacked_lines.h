#pragma once

#include "analysis/page_layout/docx/docx_flow_overflow.h"

// Source lines that overlap the flow above them (stacked formula parts, raised limits) take
// their full exact height in Word, one below the other. What they overlap is height the page
// may give back when its flow runs past the page body.
namespace morvent::core {

// The column's flow whose shrinkable entries are its one-line exact paragraphs that start above
// the lowest source bottom of the flow before them: each may give up that overlap, at most half
// of its line height.
DocxFlowColumnAccount account_docx_column_stacked_lines(nimbel::common::Column& column);

}  // namespace morvent::core
