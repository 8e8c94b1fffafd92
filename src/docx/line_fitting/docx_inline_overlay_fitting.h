#pragma once

#include <vector>

#include "docx/line_fitting/docx_paragraph_fit.h"
#include "model/text_model.h"

// The DOCX writer gives a text-box overlay of a run its own run formatting; that formatting is
// fitted to the overlay's box in Word as runs are fitted to their source widths.
namespace morvent::common {

// The overlay's style takes the host's fonts, colour, weight and slant (and its size when the
// overlay has none), without shift, lines or coloured decorations.
void inherit_inline_overlay_style(nimbel::common::TextInlineOverlay& overlay, const nimbel::common::Style& host);
// The run that stands for the overlay while it is fitted: the host without overlays, in the
// overlay's style and box, one kept character per code point of the overlay text spread evenly
// over the box (the last ending at its right edge).
nimbel::common::TextSpan make_inline_overlay_run(const nimbel::common::TextSpan& host,
                                                 const nimbel::common::TextInlineOverlay& overlay);
// DOCX: every text-box overlay with text and a valid box of the runs gets the scale, spacing
// and serialised metrics that fit its text to its box. Other formats and overlay kinds are left
// alone.
void fit_inline_overlays(DocxParagraphFit& fit, std::vector<nimbel::common::TextSpan>& runs);

}  // namespace morvent::common
