/*
 * Settles a paragraph's runs once each has been fitted on its own. Each line's turn ends with its
 * break placeholders, indents and overlays; the paragraph chain then groups, splits, spaces,
 * wraps, merges and measures the runs. All of it works in place on the lines and indents of one
 * `DocxParagraphFit`, and a set of run width records travels from pass to pass until the merge.
 * Plans are measured near the end, when splitting and merging are over, and the seam spaces are
 * corrected last.
 */
#include "docx/line_fitting/docx_post_fit_passes.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "analysis/page_layout/page_layout.h"
#include "docx/line_fitting/docx_inline_overlay_fitting.h"
#include "font/docx_measure_span.h"
#include "docx/line_fitting/docx_right_space_expansion.h"
#include "docx/line_fitting/docx_run_measures.h"
#include "docx/line_fitting/docx_run_merge.h"
#include "docx/line_fitting/docx_run_predicates.h"
#include "docx/line_fitting/docx_source_word_gaps.h"
#include "docx/line_fitting/docx_word_gap_splitting.h"
#include "docx/line_fitting/docx_wrap_fitting.h"
#include "docx/model/docx_units.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"
#include "model/style_flags.h"

namespace morvent::common {

using font::FontAdjuster;
using font::FontCompensationPolicy;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

namespace {

constexpr uint32_t kSpace = 0x20;

// The scale of the nearest run in [from, to) stepping by `step` that has visible text and a
// positive scale.
std::optional<int32_t> neighbour_scale(const LineFittingCore& core, const std::vector<TextSpan>& spans, int from,
                                       int to, int step) {
  // The loop ends only on meeting `to` exactly, so `to` must lie in the direction of `step`. At
  // either end of the line `from` equals `to` and nothing is searched.
  for (int j = from; j != to; j += step) {
    const TextSpan& run = spans[static_cast<std::size_t>(j)];
    if (core.span_has_non_boundary_visible_text(run) && run.style.horizontal_scale > 0) return run.style.horizontal_scale;
  }
  return std::nullopt;
}

// Runs that Word would set with one scale and spacing when they follow each other.
bool joins_flow_group(const TextSpan& previous, const TextSpan& run) {
  const auto identity = [](const TextSpan& s) {
    return std::tie(s.font_plan.physical_id, s.source_font_identity, s.font_plan.measured_family, s.style.font_family,
                    s.style.matched_font_name, s.style.font_size, s.style.bold, s.style.italic, s.style.small_caps,
                    s.style.superscript,
                    s.style.subscript, s.style.baseline_shift, s.rotation);
  };
  // The tuples hold references and compare exactly, so a slight difference in size or baseline
  // shift already parts two runs. Only the extracted scales go through the policy's own
  // comparison.
  return identity(previous) == identity(run) &&
         FontCompensationPolicy::same_source_horizontal_scale(previous.extracted_horizontal_scale,
                                                              run.extracted_horizontal_scale) &&
         nimbel::common::is_width_variant(previous.style) == nimbel::common::is_width_variant(run.style);
}

// The group holds positions in `spans`, and the loop keeps reading `spans` after a flush, so
// flushing must not insert, remove or reorder runs.
void group_line_flow_runs(LineFittingCore& core, int line_index, const std::vector<TextSpan>& spans) {
  std::vector<int> group;
  std::optional<std::size_t> previous;
  const auto close = [&]() {
    if (!group.empty()) core.flush_flow_run_group(line_index, group);
    group.clear();
  };
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const TextSpan& run = spans[i];
    if (core.is_docx_flow_metric_eligible_span(run)) {
      // The comparison is with the last run taken, not the group's first. `previous` need not be
      // reset here, as the current run replaces it at once.
      if (previous && !joins_flow_group(spans[*previous], run)) close();
      group.push_back(static_cast<int>(i));
      previous = i;
    } else if (!is_boundary_placeholder(run) && !holds_only_line_controls(run)) {
      close();
      previous.reset();
    }
  }
  // A group that reaches the line's end has no later run to close it.
  close();
}

// The space advance at 72 pt that Word gives the seam space: its face's, else the em fallback.
float seam_space_advance_72(const TextSpan& run, font::FontRendererProfile profile) {
  const float size = run.style.font_size;
  if (const nimbel::common::FontInfo* face = FontAdjuster::find_resolved_font_face(run.font_plan.physical_id)) {
    if (const std::optional<nimbel::common::CharMetrics> metrics = face->char_metrics.find(kSpace)) {
      const float advance = FontAdjuster::advance_72_for_renderer(kSpace, *metrics, size, profile, true, false);
      if (advance > 0.0f) return advance;
    }
  }
  // Reached when the face is not found, has no metrics for the space, or yields an advance that is
  // not positive.
  return FontAdjuster::fallback_advance_72_for_renderer(kSpace, size, profile);
}

void compensate_seam_space_from_advance(TextSpan& run) {
  const font::FontRendererProfile profile = FontAdjuster::renderer_profile_for_docx_span(run, false);
  const float advance = seam_space_advance_72(run, profile);
  // Without a usable advance the run keeps the spacing it already has.
  if (!font::is_positive_finite(advance)) return;
  // Scales the advance from 72 pt to the run's size and negates it: an advance of 18 at size 12
  // gives 18 * 12 / -72 = -3 pt, or -60 twips.
  const float spacing = advance * run.style.font_size / -72.0f;
  const int32_t twips = conversion::docx::to_twips(spacing);
  // The style keeps the whole twips the writer writes, so that the plan measured again below
  // matches the run.
  FontAdjuster::apply_docx_character_spacing(run, FontCompensationPolicy::spacing_points(twips), false);
  if (const nimbel::common::FontInfo* face = FontAdjuster::find_resolved_font_face(run.font_plan.physical_id)) {
    FontAdjuster::finalize_resolved_font_plan(run, *face);
  }
  // Set after the measurement, so the plan ends with the same whole twips as the style, even when
  // no face was found.
  run.font_plan.spacing_twips = twips;
}

}  // namespace

void reset_docx_line_boundary_break_metrics(const LineFittingCore& core, std::vector<TextSpan>& spans, int index) {
  const int count = static_cast<int>(spans.size());
  if (index < 0 || index >= count) return;
  TextSpan& run = spans[static_cast<std::size_t>(index)];
  if (!is_boundary_placeholder(run)) return;
  const std::optional<int32_t> scale = neighbour_scale(core, spans, index - 1, -1, -1);
  // The earlier neighbour wins: between runs scaled 95 and 102 a placeholder takes 95. The later
  // side is searched in either case, but its result counts only when the earlier side has none.
  const int32_t chosen = scale.value_or(neighbour_scale(core, spans, index + 1, count, 1).value_or(kNaturalHorizontalScale));
  FontAdjuster::apply_docx_horizontal_metrics(run, chosen, 0.0f, false);
  run.style.baseline_shift = 0.0f;
}

void finish_line_fitting_turn(DocxParagraphFit& fit, std::size_t line_index, const std::optional<LineBoundaryGaps>& gaps) {
  if (!fit.is_docx() || line_index >= fit.lines.size()) return;
  std::vector<TextSpan>& spans = fit.lines[line_index].spans;
  // This has to follow the fitting of the line's runs, because the placeholders copy the scales
  // those runs ended up with.
  for (std::size_t i = 0; i < spans.size(); ++i) reset_docx_line_boundary_break_metrics(fit.core, spans, static_cast<int>(i));
  if (gaps) {
    fit.core.on_docx_paragraph_pass(DocxParagraphPass::kEdgeSpaceLimit);
    core::PageLayout::constrain_docx_paragraph_boundary_spaces(fit.left, fit.right, gaps->leading, gaps->trailing);
  }
  fit.core.on_docx_paragraph_pass(DocxParagraphPass::kInlineOverlays);
  fit_inline_overlays(fit, spans);
}

void run_post_fit_spacing_passes(DocxParagraphFit& fit) {
  if (!fit.is_docx()) return;
  LineFittingCore& core = fit.core;
  const font::ParagraphContext& context = fit.context;
  const bool has_lines = !fit.lines.empty();
  if (has_lines && !context.in_catalogue && !context.is_list_marker && !context.in_header_footer) {
    core.on_docx_paragraph_pass(DocxParagraphPass::kFlowRunGroups);
    group_flow_runs(fit);
  }
  core.on_docx_paragraph_pass(DocxParagraphPass::kFirstWordGapSplit);
  split_word_gaps_of_every_run(fit);
  // From the flow line spacing to the right space expansion the passes hand on the runs they
  // measured, each line's runs changing only their spacing or cut as the measurements follow.
  DocxParagraphRunWidths run_widths(fit.lines.size());
  core.on_docx_paragraph_pass(DocxParagraphPass::kSecondSplitAndFlowLineSpacing);
  split_word_gaps_and_space_flow_lines(fit, run_widths);
  if (has_lines) {
    core.on_docx_paragraph_pass(DocxParagraphPass::kSourceWordGapSpacing);
    DocxSourceWordGaps(fit).space_word_gaps(run_widths);
  }
  if (has_lines && !context.is_list_marker) {
    core.on_docx_paragraph_pass(DocxParagraphPass::kWrapFitting);
    // The records move into the wrap fitting and are taken back afterwards, so `run_widths` must
    // not be read in between.
    DocxWrapFitting wraps(fit, std::move(run_widths));
    wraps.fit_wraps();
    run_widths = std::move(wraps.run_widths());
  }
  // The expansion tests this condition again itself; testing it here keeps the pass from being
  // announced when it would do nothing.
  if (expands_right_space(fit)) {
    core.on_docx_paragraph_pass(DocxParagraphPass::kRightSpaceExpansion);
    expand_right_space_for_wide_lines(fit, run_widths);
  }
  core.on_docx_paragraph_pass(DocxParagraphPass::kPredictedSeamSpaceCompensation);
  compensate_seam_spaces_from_predicted_widths(fit);
  core.on_docx_paragraph_pass(DocxParagraphPass::kRunMerge);
  // Merging shifts run positions, which the width records rely on, so it waits until the last pass
  // that reads them is done.
  merge_identical_neighbouring_runs(fit.lines);
  core.on_docx_paragraph_pass(DocxParagraphPass::kInlineOverlaysAgain);
  // The runs have been cut, spaced and merged since each line's turn, so overlays fitted then may
  // no longer suit their hosts.
  for (TextLine& line : fit.lines) fit_inline_overlays(fit, line.spans);
  core.on_docx_paragraph_pass(DocxParagraphPass::kPlanFinalisation);
  finalize_paragraph_font_plans(fit.lines, core.plan_measures());
  core.on_docx_paragraph_pass(DocxParagraphPass::kSeamSpaceAdvanceCompensation);
  // Replaces the spacing that the predicted widths gave the seam spaces wherever a usable advance
  // exists, and so has to come after that pass.
  compensate_seam_spaces_from_advances(fit.lines);
}

void group_flow_runs(DocxParagraphFit& fit) {
  for (std::size_t i = 0; i < fit.lines.size(); ++i) group_line_flow_runs(fit.core, static_cast<int>(i), fit.lines[i].spans);
}

void compensate_seam_spaces_from_predicted_widths(DocxParagraphFit& fit) {
  const DocxRunMeasures measures(fit.core);
  for (TextLine& line : fit.lines) {
    for (TextSpan& run : line.spans) {
      if (!is_seam_space(run)) continue;
      // Measured on a copy with its spacing cleared, so that spacing the run already carries
      // cannot enter the width; a width of 3 then asks for a spacing of -3. A width of 0 leaves
      // the run unchanged.
      TextSpan measure = run;
      FontAdjuster::clear_docx_character_spacing(measure, false);
      const float width = measures.scaled_word_width(measure, font::GlyphWidthCharFilter::kAll);
      if (width > 0.0f) FontAdjuster::apply_docx_character_spacing(run, FontCompensationPolicy::exact_spacing(-width), false);
    }
  }
}

void finalize_paragraph_font_plans(std::vector<TextLine>& lines, DocxPlanMeasures& measured) {
  for (TextLine& line : lines) {
    for (TextSpan& run : line.spans) {
      if (!run.font_plan.present) continue;
      // A plan that is already finalised is not looked up, since the memo's key covers only plans
      // still to be measured.
      const DocxPlanMeasures::Alike same = run.font_plan.finalised ? DocxPlanMeasures::Alike{} : measured.find(run);
      const nimbel::common::FontInfo* face =
          same.run != nullptr ? same.face : FontAdjuster::find_resolved_font_face(run.font_plan.physical_id);
      // Without a face the plan stays as it is, and the run's overlays are skipped too.
      if (face == nullptr) continue;
      if (same.run != nullptr) {
        // The run alike loaded the renderer metrics of the same characters at the same size.
        FontAdjuster::finalize_resolved_font_plan_like(run, *same.run, *face);
      } else {
        load_renderer_metrics_for_span(*face, run);
        const bool measuring = !run.font_plan.finalised;
        FontAdjuster::finalize_resolved_font_plan(run, *face);
        // Kept only if this call finalised the plan: one finalised earlier never went through the
        // lookup, and a failed measurement must not be handed to other runs.
        if (measuring && run.font_plan.finalised) measured.add(run, face);
      }
      if (!run.font_plan.finalised) continue;
      for (nimbel::common::TextInlineOverlay& overlay : run.overlays) {
        // A host plan at scale 95 with -4 twips passes both values to its fraction overlays;
        // overlays of other kinds keep their own.
        if (overlay.kind != nimbel::common::kFractionOverlay) continue;
        overlay.horizontal_scale = run.font_plan.horizontal_scale;
        overlay.spacing_twips = run.font_plan.spacing_twips;
      }
    }
  }
}

void compensate_seam_spaces_from_advances(std::vector<TextLine>& lines) {
  for (TextLine& line : lines) {
    for (TextSpan& run : line.spans) {
      if (is_seam_space(run)) compensate_seam_space_from_advance(run);
    }
  }
}

}  // namespace morvent::common
