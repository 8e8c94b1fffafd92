/*
 * Gives each space of a line the character spacing that makes it as wide as the gap seen in the
 * source. For each line the shared excess and the gaps are read first, because they depend on the
 * positions of neighbouring runs; only then are the runs cut, measured and spaced. A line whose
 * space runs hold one character each is edited in place, and any other line is rebuilt with a
 * piece per space. Both paths store the measured widths in the line's width record, which has to
 * stay aligned with the runs. An unknown distance travels through the code as NaN.
 */
#include "docx/line_fitting/docx_source_word_gaps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "docx/line_fitting/docx_run_measures.h"
#include "docx/line_fitting/docx_run_predicates.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"
#include "model/span_text.h"

namespace morvent::common {

using font::FontAdjuster;
using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

namespace {

// NaN fails every ordered comparison and is not equal even to itself, so test for it with
// std::isnan, std::isfinite or is_positive_finite, never with ==.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

float positive_or_none(float value) { return font::is_positive_finite(value) ? value : kNone; }

// An empty run standing for a source position: a kept NUL with no code at all.
bool is_empty_source_placeholder(const TextSpan& run) {
  if (run.source_index < 0 || !run.text.empty() || run.chars.size() != 1) return false;
  const Char& c = run.chars.front();
  return c.keep && c.code_point == 0 && c.char_code == 0 && c.alt_code == 0;
}

bool only_runs_without_chars_follow(const TextLine& line, std::size_t run_index) {
  // For the last run the range is empty and the answer is true. The index must be that of an
  // existing run.
  return std::all_of(line.spans.begin() + static_cast<std::ptrdiff_t>(run_index) + 1, line.spans.end(),
                     [](const TextSpan& run) { return run.chars.empty(); });
}

// A boundary placeholder after which the line holds no character.
bool is_trailing_placeholder(const TextLine& line, std::size_t run_index) {
  return is_boundary_placeholder(line.spans[run_index]) && only_runs_without_chars_follow(line, run_index);
}

bool holds_only_spaces(const TextSpan& run) {
  // Also true for a run with no characters, as there is nothing to contradict it.
  return std::all_of(run.chars.begin(), run.chars.end(), [](const Char& c) { return is_space_character(c.code_point); });
}

// The next visible character (spaces included) after character `char_index` of run
// `run_index`, in that run or the following ones; none past a tab or an empty source
// placeholder.
const Char* next_visible_char(const TextLine& line, std::size_t run_index, std::size_t char_index) {
  const std::vector<Char>& own = line.spans[run_index].chars;
  for (std::size_t k = char_index + 1; k < own.size(); ++k) {
    if (is_visible_code_point(own[k].code_point)) return &own[k];
  }
  for (std::size_t r = run_index + 1; r < line.spans.size(); ++r) {
    const TextSpan& run = line.spans[r];
    // What lies past a tab or an empty placeholder is not the width of a word gap, so the search
    // ends instead of skipping on.
    if (is_empty_source_placeholder(run) || run.begins_at_tab()) return nullptr;
    for (const Char& c : run.chars) {
      if (is_visible_code_point(c.code_point)) return &c;
    }
  }
  return nullptr;
}

// Another glyph of the line has ink between the two origins. The box is tested first: most of
// the line's glyphs lie elsewhere.
bool glyph_between(const TextLine& line, const Char& from, const Char& to) {
  for (const TextSpan& run : line.spans) {
    for (const Char& c : run.chars) {
      // Counts boxes that reach into the open interval between the origins. Between origins 100
      // and 110, a box from 103 to 107 counts, while one that starts at 110 or ends at 100 does
      // not.
      if (!(c.box.left < to.origin.x && c.box.right > from.origin.x) || !c.box.valid()) continue;
      // The two end glyphs are recognised by address, so both arguments must refer to characters
      // inside this line, not to copies.
      if (&c != &from && &c != &to && is_visible_non_space(c.code_point)) return true;
    }
  }
  return false;
}

// The origin-to-origin gap from `c` to the next glyph, when the line's geometry vouches for it.
float placed_gap(const TextLine& line, std::size_t run_index, std::size_t char_index) {
  const Char& c = line.spans[run_index].chars[char_index];
  const float x = c.origin.x;
  if (!std::isfinite(x)) return kNone;
  const Char* next = next_visible_char(line, run_index, char_index);
  if (next == nullptr) return kNone;
  const float next_x = next->origin.x;
  // Rejects a next glyph at the same origin or to the left, as well as one without a finite
  // position.
  if (!std::isfinite(next_x) || !(next_x > x)) return kNone;
  // Both origins must lie within the line's box when it has a valid one; a position outside it is
  // not used as evidence.
  if (line.rect.valid() && (x < line.rect.left || next_x > line.rect.right)) return kNone;
  if (glyph_between(line, c, *next)) return kNone;
  // A space at 100 with the next glyph at 103.2 gives 3.2.
  return positive_or_none(next_x - x);
}

}  // namespace

float DocxSourceWordGaps::natural_char_advance(const TextSpan& run, const Char& c) const {
  const float advance =
      FontAdjuster::predict_pdf_source_nominal_glyph_advance(c.code_point, design_size(run), fit_.core.span_source_font(run));
  // The advance is taken at the design size and then scaled: 2.5 points at a factor of 0.9 gives
  // 2.25.
  if (font::is_positive_finite(advance)) return advance * design_scale_factor(run);
  const bool indented = (fit_.left != nullptr && *fit_.left > 0.0f) || (fit_.right != nullptr && *fit_.right > 0.0f);
  // Without the source advance, only a paragraph of several lines with a positive indent goes on
  // to measure; the rest report no value.
  if (fit_.lines.size() < 2 || !indented) return kNone;
  // Measures the character alone in a span that carries the run's properties. The text must be
  // rebuilt from the one character, and the spacing cleared so that spacing already on the run
  // does not count as natural width.
  TextSpan single(run, nimbel::common::kWithoutContent);
  single.overlays = run.overlays;
  single.chars.assign(1, c);
  single.char_count = 1;
  utils::set_span_text(single);
  FontAdjuster::clear_docx_character_spacing(single, false);
  return positive_or_none(DocxRunMeasures(fit_.core).scaled_word_width(single, font::GlyphWidthCharFilter::kAll));
}

// Tries the placed gap first, then the natural advance, then the box width. Indexes out of range
// give NaN rather than an error.
float DocxSourceWordGaps::source_char_advance(const TextLine& line, int run_index, int char_index) const {
  if (run_index < 0 || char_index < 0 || static_cast<std::size_t>(run_index) >= line.spans.size()) return kNone;
  const TextSpan& run = line.spans[static_cast<std::size_t>(run_index)];
  if (static_cast<std::size_t>(char_index) >= run.chars.size()) return kNone;
  const Char& c = run.chars[static_cast<std::size_t>(char_index)];
  const float gap = placed_gap(line, static_cast<std::size_t>(run_index), static_cast<std::size_t>(char_index));
  if (!std::isnan(gap)) return gap;
  const float box_width = c.box.right - c.box.left;
  // A seam space never falls back to its natural advance: a collapsed one is as wide as its box,
  // and any other has no known width.
  if (is_seam_space_char(c)) return is_collapsed_seam_space_char(c) ? positive_or_none(box_width) : kNone;
  const float natural = natural_char_advance(run, c);
  return font::is_positive_finite(natural) ? natural : positive_or_none(box_width);
}

float DocxSourceWordGaps::word_gap_inset(const TextLine& line) const {
  float inset = kNone;
  if (fit_.context.alignment != AlignmentType::kJustify || fit_.lines.size() < 2 || fit_.context.is_list_marker) {
    return inset;
  }
  for (std::size_t r = 0; r < line.spans.size(); ++r) {
    const TextSpan& run = line.spans[r];
    if (run.chars.empty() || is_trailing_placeholder(line, r)) continue;
    for (std::size_t k = 0; k < run.chars.size(); ++k) {
      if (!is_space_character(run.chars[k].code_point)) continue;
      const float gap = source_char_advance(line, static_cast<int>(r), static_cast<int>(k));
      const float natural = natural_char_advance(run, run.chars[k]);
      // A space whose gap or natural advance is unknown is left out, so it cannot pull the minimum
      // down.
      if (!std::isfinite(gap) || !font::is_positive_finite(natural)) continue;
      const float excess = std::max(gap - natural, 0.0f);
      inset = std::isnan(inset) ? excess : std::min(inset, excess);
    }
  }
  return inset;
}

bool DocxSourceWordGaps::is_spaced_run(const TextLine& line, std::size_t run_index) const {
  const TextSpan& run = line.spans[run_index];
  // The unrotated condition is what lets the piece's measured width stand for its Word width later
  // on. The face check comes last, after the cheaper tests that may already rule the run out.
  return is_unrotated(run) && !is_trailing_placeholder(line, run_index) && holds_only_spaces(run) &&
         !fit_.core.span_face_for_sampling(run).char_metrics.empty();
}

bool DocxSourceWordGaps::SpacedRuns::one_piece_each(const TextLine& line) const {
  // True as well when the line has no spaced runs; the in-place path then has nothing to do.
  return std::all_of(runs.begin(), runs.end(), [&line](std::size_t r) { return line.spans[r].chars.size() == 1; });
}

DocxSourceWordGaps::SpacedRuns DocxSourceWordGaps::spaced_runs(const TextLine& line) const {
  SpacedRuns spaced;
  for (std::size_t r = 0; r < line.spans.size(); ++r) {
    if (!is_spaced_run(line, r)) continue;
    spaced.runs.push_back(r);
    // Stored before this run's gaps are added, so it points at the first of them. Spaced runs of
    // two and one spaces give first_gaps 0 and 2 with three gaps in all.
    spaced.first_gaps.push_back(spaced.gaps.size());
    for (std::size_t k = 0; k < line.spans[r].chars.size(); ++k) {
      spaced.gaps.push_back(source_char_advance(line, static_cast<int>(r), static_cast<int>(k)));
    }
  }
  return spaced;
}

DocxRunWordWidth DocxSourceWordGaps::space_piece(TextSpan& piece, float gap, float inset) const {
  // Spacing already on the piece has to go before measuring, or it would be counted in the width
  // and then added again.
  FontAdjuster::clear_docx_character_spacing(piece, false);
  // The piece is unrotated like its run, so its measured width is its scaled Word width.
  const DocxRunWordWidth measured = DocxRunMeasures(fit_.core).word_width_of(piece);
  const font::DocxFlowLineSpacing spacing =
      font::FontCompensationPolicy::resolve_docx_word_gap_spacing({gap, measured.width, inset});
  // When no valid spacing can be resolved, the piece is set to zero spacing. The returned
  // measurement is the one taken before spacing was applied.
  FontAdjuster::apply_docx_character_spacing(piece, spacing.valid ? spacing.spacing_points : 0.0f, false);
  return measured;
}

// Moves the other runs over and slices the spaced ones, noting where each new run came from. A
// line of word, two spaces, word becomes four runs with origins 0, cut, cut, 2.
void DocxSourceWordGaps::rebuild_with_pieces(TextLine& line, const SpacedRuns& spaced, float inset,
                                             DocxLineRunWidths& run_widths) const {
  std::vector<TextSpan> runs;
  DocxRunOrigins origins;
  std::vector<DocxRunWordWidth> measured;  // the pieces', in their order
  for (std::size_t r = 0, i = 0; r < line.spans.size(); ++r) {
    if (i == spaced.runs.size() || spaced.runs[i] != r) {
      runs.push_back(std::move(line.spans[r]));
      origins.push_back(r);
      continue;
    }
    const TextSpan& run = line.spans[r];
    for (std::size_t k = 0; k < run.chars.size(); ++k) {
      const int index = static_cast<int>(k);
      // The run is only read here, not moved from, because each of its characters needs a slice of
      // its own. The piece just appended is then spaced through runs.back().
      fit_.core.append_span_slice(run, index, index + 1, runs);
      measured.push_back(space_piece(runs.back(), spaced.gaps[spaced.first_gaps[i] + k], inset));
      origins.push_back(kCutDocxRun);
    }
    ++i;
  }
  line.spans = std::move(runs);
  // The width record is brought to the new run order first; only then do the positions used below
  // match its entries.
  run_widths.follow(origins);
  for (std::size_t k = 0, m = 0; k < origins.size(); ++k) {
    // The measurements were collected in the order the pieces were appended, so one running index
    // pairs them with the cut runs.
    if (origins[k] == kCutDocxRun) run_widths.keep(line, k, measured[m++]);
  }
}

void DocxSourceWordGaps::space_line(TextLine& line, DocxLineRunWidths& run_widths) const {
  const float inset = word_gap_inset(line);
  // Gaps for the whole line are taken before the first cut, since a gap is read off the runs that
  // follow it.
  const SpacedRuns spaced = spaced_runs(line);
  if (!spaced.one_piece_each(line)) {
    rebuild_with_pieces(line, spaced, inset, run_widths);
    return;
  }
  // Each spaced run is cut to its one piece where it stands; the other runs stay as they are.
  for (std::size_t i = 0; i < spaced.runs.size(); ++i) {
    TextSpan& run = line.spans[spaced.runs[i]];
    cut_to_span_slice(run, 0, 1);
    run_widths.keep(line, spaced.runs[i], space_piece(run, spaced.gaps[spaced.first_gaps[i]], inset));
  }
}

void DocxSourceWordGaps::space_word_gaps(DocxParagraphRunWidths& run_widths) const {
  // One width record per line must exist before the loop indexes them.
  run_widths.resize(fit_.lines.size());
  for (std::size_t l = 0; l < fit_.lines.size(); ++l) space_line(fit_.lines[l], run_widths[l]);
}

}  // namespace morvent::common
