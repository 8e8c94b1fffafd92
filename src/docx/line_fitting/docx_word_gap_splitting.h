#pragma once

#include <vector>

#include "docx/line_fitting/docx_paragraph_fit.h"
#include "docx/line_fitting/docx_run_measures.h"
#include "docx/line_fitting/line_fitting_core.h"
#include "font/font_compensation_policy.h"
#include "model/text_model.h"

// Word applies a run's spacing after every character, spaces included. These passes cut runs
// at their spaces, so that each space can take a spacing of its own, and spread what is left
// of each line's width difference over the letters of its runs.
namespace morvent::common {

// Whole-twip spacing for every character of the span: its own spacing floored, a space taking
// the next of `gaps` (points) instead while they last.
font::DocxWordGapTrackingResult resolve_docx_word_gap_tracking_span(const nimbel::common::TextSpan& span,
                                                                    const std::vector<float>& gaps);

// Every run with a space is cut at its spaces: its words keep their floored spacing, the
// spaces get none.
void split_word_gaps_of_every_run(DocxParagraphFit& fit);
// Unrotated runs that still mix spaces and letters are cut again; then each line's letters are
// tracked by the line's source-to-Word width ratio. `run_widths` (one per line) keeps the runs
// measured.
void split_word_gaps_and_space_flow_lines(DocxParagraphFit& fit, DocxParagraphRunWidths& run_widths);

}  // namespace morvent::common
