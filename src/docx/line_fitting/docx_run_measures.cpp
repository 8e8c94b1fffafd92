/*
 * Measures runs and lines two ways: as Word would set them, from a face with per-code-point
 * metrics, and as the source placed them, from glyph boxes and origins. A Word width starts in
 * scaled_measure_width, passes through the core's width store in word_width_of and gets its
 * spacing last in with_spacing, so one measurement serves exact and whole-twip spacing.
 * DocxLineRunWidths keeps these results for one line by run index. After a rebuild, follow has to
 * run before the next lookup, because a changed run count clears what was kept. A width of 0
 * stands for one that could not be measured.
 */
#include "docx/line_fitting/docx_run_measures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "analysis/geometry/overprint.h"
#include "font/docx_measure_span.h"
#include "docx/line_fitting/docx_run_predicates.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"
#include "model/code_point_classes.h"

namespace morvent::common {

using font::FontAdjuster;
using font::FontCompensationPolicy;
using font::GlyphWidthCharFilter;
using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

namespace {

// The first visible character of the run with a finite origin, from the start or the end.
const Char* first_placed_char(const TextSpan& run, bool non_space) {
  // With non_space false a leading space is accepted, so an indent made of spaces counts towards
  // the line's extent.
  for (const Char& c : run.chars) {
    if (is_visible_code_point(c.code_point) && (!non_space || !is_space_character(c.code_point)) &&
        std::isfinite(c.origin.x)) {
      return &c;
    }
  }
  return nullptr;
}

// Spaces are skipped on the way back, so blanks after the last word do not lengthen the source
// extent.
const Char* last_placed_char(const TextSpan& run) {
  for (auto c = run.chars.rbegin(); c != run.chars.rend(); ++c) {
    if (is_visible_non_space(c->code_point) && std::isfinite(c->origin.x)) return &*c;
  }
  return nullptr;
}

// A run whose glyph positions tell where the line's ink runs.
bool places_line_ink(const TextLine& line, const TextSpan& run) {
  return !is_boundary_placeholder(run) && is_unrotated(run) && !utils::OverprintTests::span_is_row_overprint(line, run);
}

// Spaces or control characters after a closing mark do not keep that mark from being the line's
// last.
bool is_passed_over_at_line_end(uint32_t cp) { return !is_visible_code_point(cp) || is_space_character(cp); }

// The measuring span's Word width in a face with per-code-point metrics, at the span's own
// scale; 0 when the width is not positive finite.
float scaled_measure_width(const nimbel::common::FontInfo& face, const TextSpan& measure, GlyphWidthCharFilter filter) {
  const float width = FontAdjuster::predict_docx_word_compatible_run_width(
      measure, face, filter, FontAdjuster::renderer_profile_for_docx_span(measure, false));
  if (!font::is_positive_finite(width)) return 0.0f;
  return width * FontAdjuster::effective_docx_horizontal_scale(measure, measured_scale(measure));
}

// The run's text and what its face is found by: names, weight and slant.
std::size_t content_hash_of(const TextSpan& run) {
  // The hash catches a replacement that leaves the character count and byte length alone, such as
  // "cat" turned into "car". Bold is bit 0 and italic bit 1, so bold italic adds 3.
  const std::hash<std::string> hash;
  const std::size_t style = (run.style.bold ? 1u : 0u) | (run.style.italic ? 2u : 0u);
  return ((hash(run.text) * 31 + hash(run.font_name)) * 31 + hash(run.style.font_family)) * 31 + style;
}

}  // namespace

float DocxRunMeasures::scaled_word_width(const TextSpan& run, GlyphWidthCharFilter filter) const {
  const nimbel::common::FontInfo& face = core_.span_face_for_sampling(run);
  if (face.char_metrics.empty()) return 0.0f;
  std::optional<TextSpan> storage;
  return scaled_measure_width(face, docx_flow_metric_measure_of(run, storage), filter);
}

// Example: width 50, ten slots and 0.33 pt of spacing give 53.3; in whole twips 0.33 pt is 6.6,
// floored to 6 or 0.3 pt, which gives 53. Negative spacing shortens the width.
float DocxRunWordWidth::with_spacing(bool whole_twips) const {
  if (width <= 0.0f) return 0.0f;
  const float per_slot =
      whole_twips ? FontCompensationPolicy::spacing_points(FontCompensationPolicy::quantize_spacing_twips(spacing))
                  : spacing;
  return width + per_slot * static_cast<float>(slots);
}

std::optional<DocxMeasuredWordWidth> DocxRunMeasures::measure_unrotated(const TextSpan& run) const {
  const nimbel::common::FontInfo& face = core_.span_face_for_sampling(run);
  // No value means that the face has no metrics at all; a zero measurement further down means that
  // the face was tried and gave no usable width.
  if (face.char_metrics.empty()) return std::nullopt;
  std::optional<TextSpan> storage;
  const TextSpan& measure = docx_flow_metric_measure_of(run, storage);
  DocxMeasuredWordWidth measured;
  measured.width = scaled_measure_width(face, measure, GlyphWidthCharFilter::kAll);
  if (measured.width <= 0.0f) return DocxMeasuredWordWidth{};
  // Slots are counted on the measuring span rather than on the run, so spacing is added for the
  // same characters whose widths were summed. Spaces count: "a b" has three slots.
  measured.slots = std::count_if(measure.chars.begin(), measure.chars.end(),
                                 [](const Char& c) { return is_visible_code_point(c.code_point); });
  return measured;
}

DocxRunWordWidth DocxRunMeasures::word_width_of(const TextSpan& run) const {
  DocxRunWordWidth measured;
  // Rotated runs leave before the lookup, so they are neither measured nor looked up in the width
  // store.
  if (!is_unrotated(run)) return measured;
  const DocxMeasuredWordWidth width =
      core_.word_widths().of(run, [this](const TextSpan& r) { return measure_unrotated(r); });
  if (width.width <= 0.0f) return measured;
  measured.width = width.width;
  measured.slots = width.slots;
  // Spacing comes from this run and not from the stored measurement, so runs that differ only in
  // spacing can share one width and slot count.
  measured.spacing = FontCompensationPolicy::exact_spacing(run.style.char_spacing);
  return measured;
}

float DocxRunMeasures::predicted_run_width(const TextSpan& run, bool whole_twips) const {
  return word_width_of(run).with_spacing(whole_twips);
}

// `run` must be a valid index into line.spans. fit_to comes first because it gives runs_ an entry
// for that index.
DocxRunWordWidth DocxLineRunWidths::of(const DocxRunMeasures& measures, const TextLine& line, std::size_t run) {
  fit_to(line);
  const TextSpan& span = line.spans[run];
  std::optional<KeptRun>& known = runs_[run];
  if (!known || !known->measures(span)) {
    known = KeptRun::of(span, measures.word_width_of(span));
  } else if (known->measured.width > 0.0f) {
    // Only the spacing is refreshed. A kept width of 0 is left alone, so its spacing stays 0 as
    // word_width_of returns it for an unmeasurable run.
    known->measured.spacing = FontCompensationPolicy::exact_spacing(span.style.char_spacing);
  }
  return known->measured;
}

float DocxLineRunWidths::non_space_width(const DocxRunMeasures& measures, const TextLine& line, std::size_t run) {
  const TextSpan& span = line.spans[run];
  std::optional<TextSpan> storage;
  // A rotated run has to take the direct path, since `of` would report 0 for it. The direct path
  // measures afresh on each call and keeps nothing.
  if (!is_unrotated(span) || !non_space_filter_drops_nothing_more(docx_flow_metric_measure_of(span, storage))) {
    return measures.scaled_word_width(span, GlyphWidthCharFilter::kNonSpace);
  }
  return of(measures, line, run).width;
}

void DocxLineRunWidths::keep(const TextLine& line, std::size_t run, DocxRunWordWidth measured) {
  fit_to(line);
  runs_[run] = KeptRun::of(line.spans[run], measured);
}

DocxLineRunWidths::KeptRun DocxLineRunWidths::KeptRun::of(const TextSpan& run, DocxRunWordWidth measured) {
  return {measured, run.chars.size(), run.text.size(), run.style.font_size, run.style.horizontal_scale,
          content_hash_of(run)};
}

// The cheap comparisons come first, so the text is hashed only when they all agree. Spacing is
// left out on purpose: `of` refreshes it without measuring again.
bool DocxLineRunWidths::KeptRun::measures(const TextSpan& run) const {
  return chars == run.chars.size() && text_bytes == run.text.size() && font_size == run.style.font_size &&
         horizontal_scale == run.style.horizontal_scale && content_hash == content_hash_of(run);
}

void DocxLineRunWidths::fit_to(const TextLine& line) {
  // An equal run count keeps the entries even if the runs were replaced; KeptRun::measures then
  // rejects those that no longer match.
  if (runs_.size() != line.spans.size()) runs_.assign(line.spans.size(), std::nullopt);
}

void DocxLineRunWidths::follow(const DocxRunOrigins& origins) {
  std::vector<std::optional<KeptRun>> runs(origins.size());
  for (std::size_t k = 0; k < origins.size(); ++k) {
    // Entries are copied, not moved, because several new runs may name the same former run:
    // origins 0, 1, 1 give both halves of a split run its old entry, which `of` drops if the
    // content differs. An origin out of range leaves the entry empty, to be measured on demand.
    if (origins[k] < runs_.size()) runs[k] = runs_[origins[k]];
  }
  runs_ = std::move(runs);
}

float DocxRunMeasures::predicted_line_width(const TextLine& line, bool whole_twips) const {
  float sum = 0.0f;
  for (const TextSpan& run : line.spans) {
    // A run that cannot be measured adds 0, so the sum covers the measurable runs alone.
    if (is_unrotated(run) && !is_boundary_placeholder(run)) sum += predicted_run_width(run, whole_twips);
  }
  return sum;
}

float DocxRunMeasures::docx_source_line_layout_width(const TextLine& line) {
  // The bounds start inverted, so a line without a usable box fails left < right at the end and
  // yields 0. Boxes 10 to 14 and 20 to 26 yield 16.
  float left = std::numeric_limits<float>::infinity();
  float right = -std::numeric_limits<float>::infinity();
  for (const TextSpan& run : line.spans) {
    if (is_boundary_placeholder(run)) continue;
    for (const Char& c : run.chars) {
      if (!is_visible_code_point(c.code_point) || !c.box.valid() || !std::isfinite(c.box.left) ||
          !std::isfinite(c.box.right)) {
        continue;
      }
      left = std::min(left, c.box.left);
      right = std::max(right, c.box.right);
    }
  }
  return left < right ? right - left : 0.0f;
}

float DocxRunMeasures::source_line_extent(const TextLine& line) const {
  const float layout_width = docx_source_line_layout_width(line);
  const Char* start = nullptr;
  for (const TextSpan& run : line.spans) {
    // The assignment inside the condition keeps the character found when the loop breaks. Runs are
    // searched in stored order, not by position.
    if (places_line_ink(line, run) && (start = first_placed_char(run, false)) != nullptr) break;
  }
  if (start == nullptr) return layout_width;
  const Char* end = nullptr;
  const TextSpan* end_run = nullptr;
  for (auto run = line.spans.rbegin(); run != line.spans.rend(); ++run) {
    if (places_line_ink(line, *run) && (end = last_placed_char(*run)) != nullptr) {
      end_run = &*run;
      break;
    }
  }
  if (end == nullptr) return layout_width;
  // The advance is taken at the source design size, because fitting may since have changed the
  // style's size. An 8 pt advance at a source scale of 90 percent becomes 7.2 pt.
  float trailing = FontAdjuster::predict_pdf_source_nominal_glyph_advance(end->code_point, design_size(*end_run),
                                                                          core_.span_source_font(*end_run));
  if (font::is_positive_finite(trailing)) trailing *= design_scale_factor(*end_run);
  font::SourceCursorExtentEvidence evidence;
  evidence.start = start->origin.x;
  evidence.cursor_origin = end->origin.x;
  evidence.cursor_advance = trailing;
  // The box-based width is restated as an end position from the same start, so that both candidate
  // ends are in the same coordinates.
  evidence.fallback_end = start->origin.x + layout_width;
  const font::SourceCursorExtent extent = FontCompensationPolicy::resolve_source_cursor_extent(evidence);
  return extent.valid ? extent.extent : layout_width;
}

int32_t DocxRunMeasures::hanging_punctuation_twips(const TextLine& line) const {
  // Only the value 1 lets punctuation hang; any other decision gives 0.
  if (core_.hanging_punctuation_decision() != 1) return 0;
  for (auto run = line.spans.rbegin(); run != line.spans.rend(); ++run) {
    if (is_boundary_placeholder(*run) || !is_unrotated(*run) || run->chars.empty()) continue;
    // The index is tested before it is decremented, so the loop reaches character 0 without the
    // unsigned value wrapping in the body.
    for (std::size_t k = run->chars.size(); k-- > 0;) {
      const uint32_t cp = run->chars[k].code_point;
      if (is_passed_over_at_line_end(cp)) continue;
      // The first character from the end that is not passed over decides alone: after a letter the
      // search stops, even if a hanging mark stands before it.
      if (!::utils::is_word_overflow_hanging_punctuation(cp)) return 0;
      const int index = static_cast<int>(k);
      // The slice is half-open and holds just this mark. Its width includes one slot of floored
      // spacing; 3.01 pt is 60.2 twips and returns 60.
      const float width = predicted_run_width(core_.make_span_slice(*run, index, index + 1), true);
      return font::is_positive_finite(width) ? static_cast<int32_t>(std::lroundf(width * 20.0f)) : 0;
    }
  }
  return 0;
}

}  // namespace morvent::common
