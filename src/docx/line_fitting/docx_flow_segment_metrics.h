#pragma once

#include <vector>

#include "docx/line_fitting/docx_span_faces.h"
#include "model/text_model.h"

// One horizontal scale and one character spacing for a run group of a DOCX line (neighbouring
// runs that share face, fonts, size and style), solved from the group's summed source and Word
// widths; a segment of the group ends where a run starts at a tab.
namespace morvent::common {

// Gives the spans `span_indices` of `lines[line_index]` the scale and spacing of the group's
// first segment; nothing when an index is out of range, a face has no metrics or a width cannot
// be measured. `span_indices` is emptied.
void flush_docx_flow_run_group(std::vector<nimbel::common::TextLine>& lines, int line_index,
                               std::vector<int>& span_indices, const DocxSpanFaces& faces);

// The span without its ambiguous-width East-Asian characters.
nimbel::common::TextSpan make_docx_design_scale_span(const nimbel::common::TextSpan& span);
// Exactly one character with its own glyph that is not layout whitespace.
bool is_single_glyph_metric_span(const nimbel::common::TextSpan& span);

}  // namespace morvent::common
