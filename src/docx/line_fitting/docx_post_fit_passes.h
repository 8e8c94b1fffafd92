#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "docx/line_fitting/docx_paragraph_fit.h"
#include "docx/line_fitting/line_fitting_core.h"
#include "model/text_model.h"

// What follows the per-span fitting of a paragraph: the end of each line's turn in the
// per-line loop, and, for DOCX only, the paragraph passes that turn runs which each match their
// own source width into Word runs whose word gaps, wraps, right edge and seam spaces reproduce
// the source, merged where they ended up alike and with their font plans measured.
namespace morvent::common {

// The free space measured before a line's first ink and after its last, up to the container's
// edges, before any of it went into the runs' widths.
struct LineBoundaryGaps {
  float leading = 0.0f;
  float trailing = 0.0f;
};

// A boundary placeholder at `index` takes the scale of its nearest neighbour with visible text
// (the earlier one first; 100 without one), no spacing and no baseline shift. Any other run,
// or an index outside the spans, is left alone.
void reset_docx_line_boundary_break_metrics(const LineFittingCore& core, std::vector<nimbel::common::TextSpan>& spans,
                                            int index);

// The end of line `line_index`'s turn, once its runs are fitted: for DOCX its boundary
// placeholders are reset and the paragraph's indents limited to the line's boundary gaps (when
// measured); then its inline overlays are fitted (DOCX only).
void finish_line_fitting_turn(DocxParagraphFit& fit, std::size_t line_index,
                              const std::optional<LineBoundaryGaps>& gaps);

// The paragraph passes, in order; for every format but DOCX nothing happens.
void run_post_fit_spacing_passes(DocxParagraphFit& fit);

// Consecutive flow-metric runs of a line that share face, source font, design scale, family,
// size and style form a group; each group is closed into one scale and spacing.
void group_flow_runs(DocxParagraphFit& fit);
// Each seam space gets the negative of its Word width as spacing, so that it takes none.
void compensate_seam_spaces_from_predicted_widths(DocxParagraphFit& fit);
// Every run whose plan has a bound face is measured with that face, or takes the measurement of
// a run alike measured before (`measured`, which keeps the new ones); a fraction overlay takes
// its host's measured scale and spacing.
void finalize_paragraph_font_plans(std::vector<nimbel::common::TextLine>& lines, DocxPlanMeasures& measured);
// Each seam space gets the negative of its space advance at its size, as written whole twips,
// and its plan is measured again so that the writer's plan check accepts it.
void compensate_seam_spaces_from_advances(std::vector<nimbel::common::TextLine>& lines);

}  // namespace morvent::common
