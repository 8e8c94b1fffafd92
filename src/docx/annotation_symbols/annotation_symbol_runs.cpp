/*
 * Cuts a run at its placeholder into up to three runs: the text before, an inline image standing
 * for the symbol, and the text after. The text after is checked against the height of its own
 * letters; if size or spacing does not suit them, it takes the style of the nearest like run in
 * the line, or else a size taken from the letters. Cutting changes the characters a finalised font
 * plan was made for, so such plans are finalised again before the runs are returned. The line
 * itself is only read, and any failure gives up the whole replacement instead of returning part of
 * it.
 */
#include "docx/annotation_symbols/annotation_symbol_runs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "docx/annotation_symbols/annotation_placeholders.h"
#include "font/docx_measure_span.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using font::FontAdjuster;
using font::FontRendererProfile;
using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::Rect;
using nimbel::common::Style;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Takes the characters from begin up to but not including end. No value means there is no text to
// keep, not an error: a placeholder at index 0 has no prefix, and a slice holding only dropped
// controls vanishes as well.
std::optional<TextSpan> text_slice(const TextSpan& run, std::size_t begin, std::size_t end) {
  TextSpan slice = common::make_span_slice(run, static_cast<int>(begin), static_cast<int>(end));
  slice.image_index = -1;
  remove_docx_annotation_nonprinting_controls(slice);
  if (slice.chars.empty()) return std::nullopt;
  return slice;
}

TextSpan symbol_run(const TextSpan& run, std::size_t placeholder, const Rect& image_rect, int32_t image_index) {
  TextSpan symbol = run;
  // With characters before the placeholder, the tab and split marks belong to that earlier text
  // and would otherwise be applied twice. At index 0 the symbol leads the run and keeps them.
  if (placeholder > 0) {
    symbol.is_split_piece = false;
    symbol.tab_count = 0;
    symbol.clear_leading_tab();
  }
  // Empty text together with an image index of 0 or more is what the other annotation code
  // recognises as an image run.
  symbol.text.clear();
  symbol.overlays.clear();
  symbol.rect = image_rect;
  symbol.image_index = image_index;
  // The copied plan was made for the text, which this run no longer holds.
  symbol.font_plan = {};
  symbol.style.horizontal_scale = 100;
  symbol.style.char_spacing = 0.0f;
  symbol.style.has_char_spacing = false;
  // One mark with the image's box keeps characters, count and run box in agreement.
  Char mark;
  mark.keep = true;
  mark.box = image_rect;
  mark.origin = {image_rect.left, image_rect.bottom};
  symbol.chars = {mark};
  symbol.char_count = 1;
  return symbol;
}

// Spacing is only judged on runs that are neither OCR text nor carry overlays.
bool spacing_is_judged(const TextSpan& span) { return !utils::has_ocr_layout_provenance(span) && span.overlays.empty(); }

bool needs_restyle(const TextSpan& suffix, const AnnotationLabelMetrics& letters) {
  const float t = letters.height;
  // For letters 12 high the tolerance is 2.4, so size 14 is kept and size 15 is restyled. Below a
  // height of 5 the floor of 1 takes over.
  if (std::fabs(suffix.style.font_size - t) > std::max(1.0f, 0.2f * t)) return true;
  return spacing_is_judged(suffix) && !is_plausible_annotation_run_spacing(suffix.style.char_spacing, suffix.style.font_size);
}

bool holds_placeholder(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(),
                     [](const Char& c) { return is_annotation_placeholder(c.code_point); });
}

bool letters_match(const AnnotationLabelMetrics& a, const AnnotationLabelMetrics& b) {
  // Scales with the smaller letters: heights 12 and 11 allow 1.1, while heights of 5 or less allow
  // 0.5. Comparing baselines too keeps raised or lowered text from serving as a reference.
  const float tolerance = std::max(0.5f, 0.1f * std::min(a.height, b.height));
  return std::fabs(a.ascent - b.ascent) <= tolerance && std::fabs(a.descent - b.descent) <= tolerance &&
         std::fabs(a.baseline_y - b.baseline_y) <= tolerance && std::fabs(a.height - b.height) <= tolerance;
}

// A finalised run of the line whose letters stand like the suffix's.
bool is_style_reference(const TextSpan& run, const AnnotationLabelMetrics& letters) {
  // The suffix takes over the reference's font plan, so a run without a finalised one is of no
  // use.
  if (!run.font_plan.finalised || holds_placeholder(run)) return false;
  if (spacing_is_judged(run) && !is_plausible_annotation_run_spacing(run.style.char_spacing, run.style.font_size)) {
    return false;
  }
  const std::optional<AnnotationLabelMetrics> own = annotation_label_metrics(run);
  if (!own || own->sample_count <= 0 || letters.sample_count <= 0 || !(own->height > 0.0f) || !(letters.height > 0.0f)) {
    return false;
  }
  const float t = letters.height;
  // Tighter than the 0.2 in needs_restyle, so that the size taken over fits the suffix's letters.
  return letters_match(letters, *own) && std::fabs(run.style.font_size - t) <= std::max(1.0f, 0.15f * t);
}

// Favours runs to the right of the suffix, which are measured by the bare gap. With a suffix over
// 100..140 and letters 12 high, a run starting at 143 scores 3, while one over 60..90 scores 12 +
// 45 = 57.
float reference_distance(const TextSpan& run, const TextSpan& suffix, float letter_height) {
  if (run.rect.left >= suffix.rect.right) return run.rect.left - suffix.rect.right;
  const float centres = ((run.rect.left + run.rect.right) - (suffix.rect.left + suffix.rect.right)) / 2.0f;
  return letter_height + std::fabs(centres);
}

const TextSpan* nearest_style_reference(const TextLine& line, std::size_t matched, const TextSpan& suffix,
                                        const AnnotationLabelMetrics& letters) {
  const TextSpan* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    // The matched run is the one being cut, so it cannot serve as a model for its own suffix.
    if (i == matched || !is_style_reference(line.spans[i], letters)) continue;
    const float distance = reference_distance(line.spans[i], suffix, letters.height);
    // The strict comparison keeps the earlier run on a tie.
    if (nearest == nullptr || distance < best) {
      nearest = &line.spans[i];
      best = distance;
    }
  }
  return nearest;
}

// The reference's type and measures; the suffix keeps its colours, links and language.
void take_reference_style(TextSpan& suffix, const TextSpan& reference) {
  // Saved before the whole style is overwritten; whatever is not restored below follows the
  // reference.
  const Style own = suffix.style;
  suffix.style = reference.style;
  suffix.style.color = own.color;
  suffix.style.background_color = own.background_color;
  suffix.style.has_background = own.has_background;
  suffix.style.hyperlink = own.hyperlink;
  suffix.style.internal_link = own.internal_link;
  suffix.style.link_target = own.link_target;
  suffix.style.bookmark_link = own.bookmark_link;
  suffix.style.language = own.language;
  suffix.font_plan = reference.font_plan;
}

// Fits the restyled suffix to its box in the reference's face; false when it cannot be measured.
bool fit_to_reference(TextSpan& suffix, const TextSpan& reference, FontAdjuster& adjuster) {
  // Must come first, because the face is looked up through the plan that this call copies.
  take_reference_style(suffix, reference);
  const FontInfo* face = FontAdjuster::find_resolved_font_face(suffix.font_plan.physical_id);
  if (face == nullptr) return false;
  common::load_renderer_metrics_for_span(*face, suffix);
  const FontRendererProfile profile = FontAdjuster::renderer_profile_for_docx_span(suffix, false);
  const float predicted =
      FontAdjuster::predict_docx_target_run_widths(suffix, *face, font::GlyphWidthCharFilter::kTrimTrailingSpace, profile)
          .width;
  if (!std::isfinite(predicted) || predicted <= 0.0f || !suffix.rect.valid()) return false;
  // The predicted width is brought to the run's horizontal scale before it is set against the box
  // width the text has to fill.
  const float scaled = predicted * FontAdjuster::effective_docx_horizontal_scale(suffix, suffix.style.horizontal_scale);
  adjuster.adjust_span_metrics(suffix, *face, suffix.rect.width(), scaled, 0, 0.0f, suffix.style.bold, profile);
  // The adjustment changes size or spacing measures, so metrics stored with the copied plan no
  // longer hold. The caller finalises the plan afterwards.
  FontAdjuster::invalidate_resolved_font_plan_metrics(suffix);
  return true;
}

void size_to_letters(TextSpan& suffix, float letter_height) {
  // Rounds to the nearest half: 11.3 doubles to 22.6, rounds to 23 and gives 11.5.
  suffix.style.font_size = std::round(2.0f * letter_height) / 2.0f;
  suffix.style.horizontal_scale = 100;
  suffix.style.char_spacing = 0.0f;
  suffix.style.has_char_spacing = false;
}

// kUnmeasurable makes the caller drop the whole replacement; kFollowsReference makes it finalise
// the plan even if the suffix had no finalised one before.
enum class SuffixRestyle { kKept, kSizedToLetters, kFollowsReference, kUnmeasurable };

// Gives the text after the symbol a size and spacing its letters can carry.
SuffixRestyle restyle_suffix(TextSpan& suffix, const TextLine& line, std::size_t matched, FontAdjuster& adjuster) {
  const std::optional<AnnotationLabelMetrics> letters = annotation_label_metrics(suffix);
  // Without measurable visible letters there is nothing to judge the size by, so the suffix stays
  // as it is.
  if (!letters || !needs_restyle(suffix, *letters)) return SuffixRestyle::kKept;
  // Once a reference is found, a failed fit does not fall back to sizing by the letters.
  if (const TextSpan* reference = nearest_style_reference(line, matched, suffix, *letters)) {
    return fit_to_reference(suffix, *reference, adjuster) ? SuffixRestyle::kFollowsReference
                                                          : SuffixRestyle::kUnmeasurable;
  }
  size_to_letters(suffix, letters->height);
  return SuffixRestyle::kSizedToLetters;
}

// Stored metrics are invalidated first, so that finalising works from the run's present characters
// and style.
bool finalize_for_plan_face(TextSpan& span) {
  const FontInfo* face = FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
  if (face == nullptr) return false;
  FontAdjuster::invalidate_resolved_font_plan_metrics(span);
  return FontAdjuster::finalize_resolved_font_plan(span, *face);
}

}  // namespace

// Size 10 allows -2 to 10; size 0.5 counts as 1 and allows -0.2 to 1.
bool is_plausible_annotation_run_spacing(float spacing, float font_size) {
  const float s = std::max(1.0f, font_size);
  return std::isfinite(spacing) && spacing <= s && spacing >= -0.2f * s;
}

bool refinalize_frozen_font_plan(TextSpan& span) { return !span.font_plan.finalised || finalize_for_plan_face(span); }

std::optional<std::vector<TextSpan>> annotation_symbol_replacement_runs(const TextLine& line, std::size_t run,
                                                                        std::size_t placeholder, const Rect& image_rect,
                                                                        int32_t image_index, FontAdjuster& adjuster) {
  const TextSpan& matched = line.spans[run];
  std::vector<TextSpan> runs;
  // A missing prefix is skipped, whereas a prefix whose plan cannot be finalised again ends the
  // replacement.
  if (std::optional<TextSpan> prefix = text_slice(matched, 0, placeholder)) {
    if (!refinalize_frozen_font_plan(*prefix)) return std::nullopt;
    runs.push_back(std::move(*prefix));
  }
  runs.push_back(symbol_run(matched, placeholder, image_rect, image_index));
  if (std::optional<TextSpan> suffix = text_slice(matched, placeholder + 1, matched.chars.size())) {
    // Read before restyling, which may replace the suffix's plan with the reference's.
    const bool frozen = suffix->font_plan.finalised;
    const SuffixRestyle restyle = restyle_suffix(*suffix, line, run, adjuster);
    if (restyle == SuffixRestyle::kUnmeasurable) return std::nullopt;
    // A reference's plan was finalised for the reference: bind it again to the suffix.
    if ((frozen || restyle == SuffixRestyle::kFollowsReference) && !finalize_for_plan_face(*suffix)) return std::nullopt;
    runs.push_back(std::move(*suffix));
  }
  return runs;
}

}  // namespace morvent::core
