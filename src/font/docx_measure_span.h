#pragma once

#include <optional>

#include "font/font_info.h"
#include "model/text_model.h"

// The span as Word measures it: its characters rebuilt from its text, and the face's renderer
// metrics loaded for it before a width prediction.
namespace morvent::common {

// A copy whose characters are one synthetic character per code point of the span's text (zero
// origin and box, kept, no glyph group; paint order, font metrics and flags of the span's first
// character); a plain copy when the text has no code point. Its tab count is the text's TABs.
nimbel::common::TextSpan make_docx_flow_metric_measure_span_from_text(const nimbel::common::TextSpan& span);

// The span to measure in place of `span`'s measure span: `span` itself when its characters
// already are its text's code points in order, outside any glyph group (the width predictions
// read code points, style and text, never glyph positions), else the measure span, built into
// `storage`.
const nimbel::common::TextSpan& docx_flow_metric_measure_of(const nimbel::common::TextSpan& span,
                                                            std::optional<nimbel::common::TextSpan>& storage);

// Loads the face's renderer advance corrections at the span's size for its distinct code
// points but TAB and LF; nothing for a face without a file or a span without characters.
void load_renderer_metrics_for_span(const nimbel::common::FontInfo& face, const nimbel::common::TextSpan& span);

}  // namespace morvent::common
