#include "docx/line_fitting/docx_right_space_expansion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/page_layout/page_layout.h"
#include "docx/line_fitting/docx_run_measures.h"
#include "docx/line_fitting/docx_run_predicates.h"
#include "font/positive_finite.h"

namespace morvent::common {

using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

namespace {

// A word processor adds a line's widths up in its own units (twips, device pixels), so a line
// that fills its room exactly can come out a hair too wide and wrap: the room is kept this much
// wider than the widest line, and at most half-way to where the next line's first word fits.
constexpr float kWrapSlack = 1.0f;

// The smallest left edge of a line's first measurable run: where the paragraph's text starts.
std::optional<float> leftmost_run_start(const DocxParagraphFit& fit) {
  std::optional<float> leftmost;
  for (const TextLine& line : fit.lines) {
    for (const TextSpan& run : line.spans) {
      if (!is_unrotated(run) || is_boundary_placeholder(run) || !std::isfinite(run.rect.left)) continue;
      leftmost = std::min(leftmost.value_or(run.rect.left), run.rect.left);
      break;
    }
  }
  return leftmost;
}

// The line's Word width from the paragraph's text start; a run at a tab starts no earlier than
// where its source box begins.
float predicted_line_extent(const DocxRunMeasures& measures, const TextLine& line, DocxLineRunWidths& run_widths,
                            float text_start) {
  float extent = 0.0f;
  for (std::size_t k = 0; k < line.spans.size(); ++k) {
    const TextSpan& run = line.spans[k];
    if (!is_unrotated(run)) continue;
    if (run.begins_at_tab() && std::isfinite(run.rect.left)) extent = std::max(extent, run.rect.left - text_start);
    if (!is_boundary_placeholder(run)) extent += run_widths.of(measures, line, k).with_spacing(true);
  }
  return extent;
}

bool holds_word_character(const TextSpan& run) {
  return std::any_of(run.chars.begin(), run.chars.end(),
                     [](const Char& c) { return c.code_point != 0 && !is_space_character(c.code_point); });
}

// The Word width of the line's runs up to and including the first that holds a character other
// than NUL and spaces.
float next_line_first_word_width(const DocxRunMeasures& measures, const TextLine& line, DocxLineRunWidths& run_widths) {
  float width = 0.0f;
  for (std::size_t k = 0; k < line.spans.size(); ++k) {
    const TextSpan& run = line.spans[k];
    if (!is_unrotated(run) || is_boundary_placeholder(run)) continue;
    width += run_widths.of(measures, line, k).with_spacing(true);
    if (holds_word_character(run)) return width;
  }
  return width;
}

}  // namespace

bool expands_right_space(const DocxParagraphFit& fit) {
  const font::ParagraphContext& context = fit.context;
  const AlignmentType alignment = context.alignment;
  return !context.is_list_marker && !context.in_text_frame && !context.in_header_footer && fit.lines.size() >= 2 &&
         fit.right != nullptr && context.available_width > 0.0f && alignment != AlignmentType::kCenter &&
         alignment != AlignmentType::kRight;
}

void expand_right_space_for_wide_lines(DocxParagraphFit& fit, DocxParagraphRunWidths& run_widths) {
  if (!expands_right_space(fit)) return;
  run_widths.resize(fit.lines.size());  // lines without a record are measured here
  const std::optional<float> text_start = leftmost_run_start(fit);
  if (!text_start) return;
  const DocxRunMeasures measures(fit.core);
  const font::ParagraphContext& context = fit.context;
  const float left = fit.left != nullptr ? std::max(*fit.left, 0.0f) : 0.0f;
  float widest = 0.0f;
  float tightest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < fit.lines.size(); ++i) {
    const float indent = i == 0 ? context.first_line_indent : context.continuation_indent;
    const float extent =
        std::max(indent, left) + predicted_line_extent(measures, fit.lines[i], run_widths[i], *text_start);
    if (!font::is_positive_finite(extent)) return;
    if (i + 1 < fit.lines.size() && fit.lines[i].line_end_flag == 0) {
      const float next_word = next_line_first_word_width(measures, fit.lines[i + 1], run_widths[i + 1]);
      if (!font::is_positive_finite(next_word)) return;
      tightest = std::min(tightest, extent + next_word);
    }
    widest = std::max(widest, extent);
  }
  const float start = std::max(context.first_line_indent, left);
  const float room = start + std::max(context.available_width - start - std::max(*fit.right, 0.0f), 0.0f);
  if (widest >= tightest) return;
  const float wanted = widest + std::min(kWrapSlack, (tightest - widest) / 2.0f);
  if (wanted <= room) return;
  core::PageLayout::expand_docx_paragraph_right_space_for_source_extent(fit.right, context.available_width,
                                                                       std::min(context.available_width, wanted));
  if (*fit.right < 0.0f) *fit.right = 0.0f;
}

}  // namespace morvent::common
