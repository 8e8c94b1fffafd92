#include "docx/line_fitting/docx_word_gap_splitting.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "docx/line_fitting/docx_run_measures.h"
#include "docx/line_fitting/docx_run_predicates.h"
#include "font/font_adjuster.h"
#include "font/positive_finite.h"

namespace morvent::common {

using font::FontAdjuster;
using font::FontCompensationPolicy;
using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

namespace {

// A run that takes part in a line's flow spacing: its index, its natural Word width without
// spaces and its count of visible non-space characters.
struct SolvedFlowSpan {
  std::size_t index = 0;
  float natural_width = 0.0f;
  int32_t letters = 0;
};

std::size_t space_count(const TextSpan& run) {
  std::size_t count = 0;
  for (const Char& c : run.chars) count += is_space_character(c.code_point) ? 1 : 0;
  return count;
}

// An unrotated run with spaces and other characters: the second split cuts it again.
bool mixes_spaces_and_letters(const TextSpan& run) {
  const std::size_t spaces = space_count(run);
  return is_unrotated(run) && spaces > 0 && spaces < run.chars.size();
}

// The tracking result cuts the span into pieces.
bool cuts_span(const TextSpan& span, const font::DocxWordGapTrackingResult& result) {
  return !span.chars.empty() && result.apply && result.spacing_twips.size() == span.chars.size();
}

bool cuts_after(const TextSpan& span, std::size_t i) {
  return is_space_character(span.chars[i - 1].code_point) || is_space_character(span.chars[i].code_point);
}

// How many runs the line holds once every run with spaces is cut before and after each space:
// what the first split leaves, and no fewer than the second.
std::size_t piece_count(const TextLine& line) {
  std::size_t pieces = 0;
  for (const TextSpan& run : line.spans) {
    ++pieces;
    for (std::size_t i = 1; i < run.chars.size(); ++i) pieces += cuts_after(run, i) ? 1 : 0;
  }
  return pieces;
}

// Appends the span cut before and after every space character, each piece with the spacing of
// its first character, to `out`; the last piece takes the span itself. The result cuts the span.
void append_word_gap_pieces(const LineFittingCore& core, TextSpan&& span, const font::DocxWordGapTrackingResult& result,
                            std::vector<TextSpan>& out) {
  const std::size_t count = span.chars.size();
  const auto space_last_piece = [&](std::size_t begin) {
    FontAdjuster::apply_docx_character_spacing(
        out.back(), FontCompensationPolicy::spacing_points(result.spacing_twips[begin]), false);
  };
  std::size_t begin = 0;
  for (std::size_t i = 1; i < count; ++i) {
    if (cuts_after(span, i)) {
      core.append_span_slice(span, static_cast<int>(begin), static_cast<int>(i), out);
      space_last_piece(begin);
      begin = i;
    }
  }
  core.append_taken_span_slice(std::move(span), static_cast<int>(begin), static_cast<int>(count), out);
  space_last_piece(begin);
}

// Appends the run with one zero gap per space (words keep their floored spacing, spaces get
// none) to `runs`: its pieces, or the run itself, moved, when it is not cut.
void append_split_at_spaces(const LineFittingCore& core, TextSpan& run, std::size_t spaces,
                            std::vector<TextSpan>& runs) {
  const font::DocxWordGapTrackingResult result =
      resolve_docx_word_gap_tracking_span(run, std::vector<float>(spaces, 0.0f));
  if (!cuts_span(run, result)) {
    runs.push_back(std::move(run));
    return;
  }
  append_word_gap_pieces(core, std::move(run), result, runs);
}

// The width of the run's non-space glyphs in the source: as placed, else from the source
// font's nominal widths at the design scale; 0 when neither is known.
float source_non_space_width(LineFittingCore& core, const TextSpan& run) {
  const nimbel::common::FontInfo& source = core.span_source_font(run);
  const float placed = FontAdjuster::predict_pdf_source_non_space_glyph_width(run, source);
  if (font::is_positive_finite(placed)) return placed;
  const float nominal = FontAdjuster::predict_pdf_source_nominal_non_space_glyph_width(run, source);
  return font::is_positive_finite(nominal) ? nominal * design_scale_factor(run) : 0.0f;
}

// Every run's letters stretched or compressed by the line's source-to-natural width ratio.
void space_flow_line(LineFittingCore& core, TextLine& line, DocxLineRunWidths& run_widths) {
  const DocxRunMeasures measures(core);
  std::vector<SolvedFlowSpan> solved;
  font::DocxFlowLineSpacingEvidence sums;
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    const TextSpan& run = line.spans[i];
    if (!is_unrotated(run) || is_boundary_placeholder(run) || run.chars.empty()) continue;
    const int32_t letters = visible_non_space_count(run);
    if (letters < 1) continue;
    const float source = source_non_space_width(core, run);
    const float natural = run_widths.non_space_width(measures, line, i);
    if (!(source > 0.0f) || !font::is_positive_finite(natural)) continue;
    solved.push_back({i, natural, letters});
    sums.source_width += source;
    sums.natural_width += natural;
    sums.slot_count += letters;
  }
  const font::DocxFlowLineSpacing spacing = FontCompensationPolicy::resolve_docx_flow_line_spacing(sums);
  if (!spacing.valid || solved.empty()) return;
  for (const SolvedFlowSpan& span : solved) {
    const float advance = span.natural_width / static_cast<float>(span.letters);
    if (font::is_positive_finite(advance)) {
      FontAdjuster::apply_docx_character_spacing(line.spans[span.index], advance * (spacing.width_ratio - 1.0f), false);
    }
  }
}

}  // namespace

font::DocxWordGapTrackingResult resolve_docx_word_gap_tracking_span(const TextSpan& span,
                                                                    const std::vector<float>& gaps) {
  font::DocxWordGapTrackingEvidence evidence;
  evidence.spacing_points = span.style.char_spacing;
  evidence.gaps_only = span.style.has_char_spacing;
  evidence.keep_all = !gaps.empty();
  std::size_t next_gap = 0;
  for (const Char& c : span.chars) {
    font::DocxWordGapTrackingCharacterEvidence character;
    character.word_gap = is_space_character(c.code_point);
    if (character.word_gap && next_gap < gaps.size()) {
      character.has_gap_spacing = true;
      character.gap_spacing_points = gaps[next_gap++];
    }
    evidence.characters.push_back(character);
  }
  return FontCompensationPolicy::resolve_docx_word_gap_tracking(evidence);
}

void split_word_gaps_of_every_run(DocxParagraphFit& fit) {
  for (TextLine& line : fit.lines) {
    // A line without spaces is left as it is: only runs with spaces are cut.
    if (std::none_of(line.spans.begin(), line.spans.end(), [](const TextSpan& run) { return space_count(run) > 0; })) {
      continue;
    }
    std::vector<TextSpan> runs;
    runs.reserve(piece_count(line));
    for (TextSpan& run : line.spans) append_split_at_spaces(fit.core, run, space_count(run), runs);
    line.spans = std::move(runs);
  }
}

void split_word_gaps_and_space_flow_lines(DocxParagraphFit& fit, DocxParagraphRunWidths& run_widths) {
  run_widths.resize(fit.lines.size());
  for (std::size_t l = 0; l < fit.lines.size(); ++l) {
    TextLine& line = fit.lines[l];
    if (std::any_of(line.spans.begin(), line.spans.end(), mixes_spaces_and_letters)) {
      std::vector<TextSpan> runs;
      runs.reserve(piece_count(line));
      for (TextSpan& run : line.spans) {
        if (mixes_spaces_and_letters(run)) {
          append_split_at_spaces(fit.core, run, space_count(run), runs);
        } else {
          runs.push_back(std::move(run));
        }
      }
      line.spans = std::move(runs);
      run_widths[l] = {};
    }
    space_flow_line(fit.core, line, run_widths[l]);
  }
}

}  // namespace morvent::common
