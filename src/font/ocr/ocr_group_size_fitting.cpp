/*
 * Finds, for a group of OCR lines, a common font size at which enough of them fit their source
 * widths. Each group's lines are first given a width target; a starting size comes from the shared
 * source style and may be raised by the lines' votes, and a floor is derived from the evidence.
 * Trials then step down from start to floor on copies of the lines, and the first size that enough
 * members accept is written to the real lines. Line and evidence lists are parallel, and group
 * members index both.
 */
#include "font/ocr/ocr_group_size_fitting.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/ocr/half_points.h"
#include "font/ocr/ocr_line_measures.h"
#include "font/ocr/ocr_line_sampling.h"
#include "font/ocr/ocr_shared_source_size.h"
#include "font/ocr/weighted_median.h"
#include "font/positive_finite.h"
#include "model/span_measures.h"
#include "model/utf8.h"

namespace font {
namespace {

using morvent::utils::OcrFontSizeEvidence;
using morvent::utils::OcrFontSizeGroup;
using morvent::utils::WeightedSizes;
using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Absorbs float error when sizes are compared with the floor, so a trial exactly at the floor is
// still run.
constexpr float kEpsilon = 0.0001f;
// A member fits when its width exceeds its target by no more than this (points).
constexpr double kFitSlack = 0.05;
// Word's largest font size. The trial loop lowers the size in half points from at most this
// down to the floor (at least 0.5), so a group runs at most (1638 - 0.5) / 0.5 + 1 = 3276
// trials whatever its evidence says.
constexpr float kLargestFontSize = 1638.0f;
// Both the step between trials and the smallest size a floor is built from.
constexpr float kHalfPoint = 0.5f;
// A bold run in a face without a bold design is emboldened by this share of an em per glyph.
constexpr int32_t kSyntheticBoldWeightLimit = 699;
constexpr double kShiftedScriptFactor = 2.0 / 3.0;
// Lines with fewer counted characters have no vote on raising the size, though they still take
// part in the trials.
constexpr int32_t kMinStableChars = 3;
constexpr std::size_t kMinRaiseSamples = 2;

// Widths in points: what the line takes up now and what it may take up. When valid is false the
// line is left out of its group.
struct LineTarget {
  double current = 0.0;
  double target = 0.0;
  int32_t count = 0;
  bool valid = false;
};

// Zero is accepted, so a span that measures no width does not spoil its line.
bool usable_width(double w) { return std::isfinite(w) && w >= 0.0; }

const FontInfo& span_face(const TextSpan& span, const FontInfo& line_face) {
  if (span.font_plan.physical_id.empty()) return line_face;
  const FontInfo* face = FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
  return face != nullptr ? *face : line_face;
}

int32_t counted_chars(const TextSpan& span) {
  return static_cast<int32_t>(std::count_if(span.chars.begin(), span.chars.end(),
                                            [](const auto& c) { return is_ocr_counted_char(c.code_point); }));
}

// Leaves out zero-width characters, such as joiners and the byte order mark, which get no extra
// advance from emboldening.
bool adds_bold_advance(uint32_t cp) {
  return is_ocr_counted_char(cp) && cp != 0x200B && cp != 0x200C && cp != 0x200D && cp != 0x2060 && cp != 0xFEFF;
}

// The span's Word width at its own size, in its face.
double span_width(const TextSpan& span, const FontInfo& face) {
  const FontRendererProfile profile = FontAdjuster::renderer_profile_for_docx_span(span, false);
  if (profile != FontRendererProfile::kEastAsian) {
    return FontAdjuster::predict_docx_target_run_widths(span, face, GlyphWidthCharFilter::kAll, profile).width;
  }
  // The East Asian path measures at 72 points and scales to the size rounded to half points. A
  // size of 10.3 becomes 10.5, so a width of 144 at 72 points gives 144 * 10.5 / 72 = 21.
  const double z = std::max(0.5, std::round(2.0 * span.style.font_size) / 2.0);
  const double shift = span.style.superscript || span.style.subscript ? kShiftedScriptFactor : 1.0;
  double width = FontAdjuster::predict_docx_glyph_width_72(span, face, GlyphWidthCharFilter::kAll,
                                                           GlyphAdvanceMode::kRenderer, profile) *
                 z / 72.0 * shift;
  // Synthetic bold adds one font unit per glyph: ten glyphs at 12 points in a face of 1000 units
  // per em add 0.12 points. The units check prevents a division by zero.
  if (width > 0.0 && span.style.bold && face.weight_class <= kSyntheticBoldWeightLimit && face.units_per_em != 0) {
    const auto k = std::count_if(span.chars.begin(), span.chars.end(),
                                 [](const auto& c) { return adds_bold_advance(c.code_point); });
    width += z * static_cast<double>(k) / face.units_per_em * shift;
  }
  return width;
}

double run_width(const TextSpan& span, const FontInfo& face) {
  return FontAdjuster::predict_docx_word_compatible_run_width(span, face, GlyphWidthCharFilter::kAll,
                                                             FontAdjuster::renderer_profile_for_docx_span(span, false));
}

LineTarget line_target(const OcrLineRef& ref) {
  double natural = 0.0;
  LineTarget result;
  for (const TextSpan& span : ref.line->spans) {
    const double w = run_width(span, span_face(span, *ref.face));
    // One unmeasurable span makes the whole line invalid, as a partial sum would understate its
    // width.
    if (!usable_width(w)) return {};
    const int32_t n = counted_chars(span);
    natural += w;
    // Twenty twips make a point, so 10 twips over 8 counted characters add 4 points.
    result.current += w + n * static_cast<double>(FontCompensationPolicy::quantize_spacing_twips(span.style.char_spacing)) / 20.0;
    result.count += n;
  }
  if (!(result.current > 0.0) || result.count <= 0) return result;
  // An inherited spacing replaces the spans' own, so the width is rebuilt from the unspaced sum.
  if (ref.inherited_spacing_twips) {
    result.current = natural + result.count * static_cast<double>(*ref.inherited_spacing_twips) / 20.0;
  }
  const double available = std::isfinite(ref.available_width) && ref.available_width >= 0.0f ? ref.available_width : 0.0;
  const double along_axis = ref.axes_match ? ref.axis_extent : 0.0;
  // When the axes do not match, the extent cannot serve as a target; it stands in for the present
  // width instead, unless inherited spacing has already set that.
  if (!ref.inherited_spacing_twips && !ref.axes_match && ref.axis_extent > 0.0f) result.current = ref.axis_extent;
  double target = available;
  // Body lines may use the larger of the two widths, headers and footers only the available one:
  // extent 120 and available 100 give a target of 120 in the body and 100 in a header.
  if (!ref.header_or_footer && is_positive_finite(along_axis)) target = std::max(along_axis, available);
  // With no usable source width, the line's present width becomes its own limit.
  if (!is_positive_finite(target)) target = is_positive_finite(result.current) ? result.current : 0.0;
  result.target = target;
  result.valid = true;
  return result;
}

// The line with every span at `size`, natural scale and no spacing.
TextLine resized_copy(const TextLine& line, float size) {
  // Trials change only this copy, so a rejected size leaves the page as it was.
  TextLine copy = line;
  for (TextSpan& span : copy.spans) {
    span.style.font_size = size;
    span.style.horizontal_scale = 100;
    span.style.char_spacing = 0.0f;
    span.style.has_char_spacing = false;
    if (is_positive_finite(size) && !is_positive_finite(span.style.line_height)) span.style.line_height = size;
  }
  return copy;
}

std::optional<double> natural_width(const TextLine& copy, const FontInfo& line_face) {
  double natural = 0.0;
  for (const TextSpan& span : copy.spans) {
    const double w = span_width(span, span_face(span, line_face));
    if (!usable_width(w)) return std::nullopt;
    natural += w;
  }
  return natural;
}

// The present width capped by the target. It is the width from which spacing is worked out, both
// when raising the size and in the trials.
double source_width(const LineTarget& target) {
  if (is_positive_finite(target.current) && is_positive_finite(target.target)) {
    return std::min(target.current, target.target);
  }
  return is_positive_finite(target.current) ? target.current : 0.0;
}

// The target is computed once per group, before the trials, because it must describe the line as
// it stood and not at a trial size.
struct Member {
  std::size_t index = 0;  // in the bucket's lines and evidence
  LineTarget target;
};

// The size the members' source widths ask for, when their line spacing at `start` would be
// positive; `start` otherwise.
float raised_size(const std::vector<OcrLineRef>& lines, const std::vector<OcrFontSizeEvidence>& evidence,
                  const std::vector<Member>& members, float start) {
  WeightedSizes spacings;
  WeightedSizes width_sizes;
  WeightedSizes range_highs;
  for (const Member& member : members) {
    const OcrLineRef& ref = lines[member.index];
    if (!ref.stable_advances || member.target.count < kMinStableChars) continue;
    const TextLine copy = resized_copy(*ref.line, start);
    const std::optional<double> natural = natural_width(copy, *ref.face);
    if (!natural || !(*natural > 0.0)) continue;
    const double source = source_width(member.target);
    const int64_t twips =
        FontCompensationPolicy::resolve_ocr_source_line_spacing_twips(source, *natural, member.target.count);
    spacings.emplace_back(static_cast<float>(twips), ref.weight);
    // Only lines wider than their natural width vote for a larger size: source 110 against natural
    // 100 at a start of 10 asks for 11.
    if (source > *natural) width_sizes.emplace_back(static_cast<float>(source / *natural * start), ref.weight);
    if (evidence[member.index].fit_size_range) {
      range_highs.emplace_back(evidence[member.index].fit_size_range->high, ref.weight);
    }
  }
  // All three lists need two votes, so a single line cannot raise the whole group.
  if (spacings.size() < kMinRaiseSamples || width_sizes.size() < kMinRaiseSamples ||
      range_highs.size() < kMinRaiseSamples) {
    return start;
  }
  const float spacing = std::round(morvent::utils::weighted_median_finite(spacings));
  const float by_width = half_point_size(morvent::utils::weighted_median_positive(width_sizes));
  const float by_range = morvent::utils::weighted_median_positive(range_highs);
  const float raised = half_point_size(start);
  // The size goes up only if the median spacing is positive and both medians lie above the start;
  // the smaller one then wins. A start of 10 with medians 11 by range and 12 by width gives 11.
  if (spacing > 0.0f && is_positive_finite(by_range) && raised < half_point_size(by_range) && raised < by_width) {
    return std::min(half_point_size(by_range), by_width);
  }
  return raised;
}

// The lowest size the trials may reach.
float floor_size(const std::vector<OcrFontSizeEvidence>& evidence, const std::vector<Member>& members, float raised) {
  if (!is_positive_finite(raised)) return 0.0f;
  const float r = half_point_size(raised);
  float largest_low = kHalfPoint;
  WeightedSizes sources;
  for (const Member& member : members) {
    const OcrFontSizeEvidence& record = evidence[member.index];
    if (record.fit_size_range) largest_low = std::max(largest_low, record.fit_size_range->low);
    sources.emplace_back(record.source_size, record.weight);
  }
  const float m = std::min(largest_low, r);
  // Normally the largest low end of the fit ranges is the floor: lows 8 and 9 with a raised size
  // of 11 give 9. If that low reaches the raised size, the floor is half a point beneath it, so 11
  // gives 10.5.
  const float floor0 = r > m + kEpsilon ? m : std::max(kHalfPoint, r - kHalfPoint);
  const float median = morvent::utils::weighted_median_positive(sources);
  // A smaller recognised size can only lower the floor: with 11 raised and a floor of 9, a median
  // of 7 gives 7, while a median of 10 leaves 9.
  if (is_positive_finite(median) && r > half_point_size(median)) return std::min(half_point_size(median), floor0);
  return floor0;
}

// The most negative spacing (twips) that keeps the span's inked glyphs apart.
int64_t nonoverlap_floor(const TextSpan& span, const FontInfo& face) {
  std::vector<DocxOcrGlyphGeometry> glyphs;
  for (const auto& c : span.chars) {
    if (!is_ocr_counted_char(c.code_point)) continue;
    // Each counted character is measured alone in the span's own style, so text, characters and
    // count are all reset to describe that single character.
    TextSpan single = span;
    single.chars = {c};
    single.text.clear();
    morvent::utils::utf8::append(single.text, c.code_point);
    single.char_count = 1;
    const DocxTargetRunGeometry geometry = FontAdjuster::predict_docx_target_run_geometry(
        single, face, GlyphWidthCharFilter::kAll, FontAdjuster::renderer_profile_for_docx_span(single, false));
    glyphs.push_back({geometry.width, geometry.ink_left, geometry.ink_right, geometry.has_ink,
                      !is_ocr_invisible(c.code_point)});
  }
  return FontCompensationPolicy::resolve_docx_ocr_nonoverlap_spacing_floor_twips(glyphs);
}

// The three vectors run parallel to the group's members. A member that could not be measured is
// false in both flag lists and so does not count against a size.
struct Trial {
  std::vector<TextLine> copies;  // per member
  std::vector<bool> evaluated;
  std::vector<bool> fits;
};

// Whether the member reaches its target at `size` with the spacing Word would need; none when
// its width cannot be measured. `copy` takes the fitted spans.
std::optional<bool> member_fits(const OcrLineRef& ref, const LineTarget& target, float size, TextLine& copy) {
  copy = resized_copy(*ref.line, size);
  const std::optional<double> natural = natural_width(copy, *ref.face);
  if (!natural) return std::nullopt;
  // One spacing is found for the whole line, then settled per span, because the overlap floor
  // depends on the glyphs of that span.
  const int64_t line_twips =
      FontCompensationPolicy::resolve_ocr_source_line_spacing_twips(source_width(target), *natural, target.count);
  double total = *natural;
  for (TextSpan& span : copy.spans) {
    const int64_t floor = nonoverlap_floor(span, span_face(span, *ref.face));
    const int64_t twips = FontCompensationPolicy::resolve_docx_ocr_run_spacing_twips(
        line_twips, floor, morvent::utils::has_ocr_layout_provenance(span));
    const int32_t n = counted_chars(span);
    span.style.char_spacing = n > 0 ? static_cast<float>(twips) / 20.0f : 0.0f;
    total += n * static_cast<double>(twips) / 20.0;
  }
  // Here an unusable total or target means that the member does not fit; only an unmeasurable
  // natural width leaves it out of the count.
  return usable_width(total) && is_positive_finite(target.target) && total <= target.target + kFitSlack;
}

Trial run_trial(const std::vector<OcrLineRef>& lines, const std::vector<Member>& members, float size) {
  Trial trial;
  trial.copies.resize(members.size());
  trial.evaluated.assign(members.size(), false);
  trial.fits.assign(members.size(), false);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const std::optional<bool> fits = member_fits(lines[members[i].index], members[i].target, size, trial.copies[i]);
    trial.evaluated[i] = fits.has_value();
    trial.fits[i] = fits.value_or(false);
  }
  return trial;
}

// The members a trial's size goes to; none when the group must try a smaller size.
std::optional<std::vector<bool>> chosen_members(const Trial& trial, bool from_line_box) {
  const auto evaluated = std::count(trial.evaluated.begin(), trial.evaluated.end(), true);
  const auto fitting = std::count(trial.fits.begin(), trial.fits.end(), true);
  // Needs at least one measured member, since zero of zero would pass as full agreement. If 3 of 5
  // fit, a line-box group gives the size to all 5, another group only to those 3. With 2 of 5, or
  // 1 of 2, a smaller size is tried.
  if (fitting == evaluated || (from_line_box && fitting >= 2 && 2 * fitting >= evaluated)) return trial.evaluated;
  if (fitting >= 2 && 2 * fitting >= evaluated) return trial.fits;
  return std::nullopt;
}

bool apply_trial(std::vector<OcrLineRef>& lines, const std::vector<Member>& members, const Trial& trial,
                 const std::vector<bool>& chosen) {
  bool changed = false;
  for (std::size_t i = 0; i < members.size(); ++i) {
    TextLine& line = *lines[members[i].index].line;
    const TextLine& copy = trial.copies[i];
    if (!chosen[i] || line.spans.size() != copy.spans.size()) continue;
    for (std::size_t s = 0; s < line.spans.size(); ++s) {
      // Only size and line height are copied back. The trial's spacing and natural scale served
      // for measuring and are not written to the line.
      line.spans[s].style.font_size = copy.spans[s].style.font_size;
      line.spans[s].style.line_height = copy.spans[s].style.line_height;
      // Must follow the size change, as metrics resolved for the old size no longer describe the
      // span.
      FontAdjuster::invalidate_resolved_font_plan_metrics(line.spans[s]);
    }
    changed = true;
  }
  return changed;
}

bool fit_group(std::vector<OcrLineRef>& lines, const std::vector<OcrFontSizeEvidence>& evidence,
               const OcrFontSizeGroup& group) {
  std::vector<Member> members;
  std::vector<uint64_t> working;
  for (uint64_t index : group.members) {
    if (index >= lines.size()) continue;
    const LineTarget target = line_target(lines[index]);
    if (!target.valid) continue;
    members.push_back({static_cast<std::size_t>(index), target});
    working.push_back(index);
  }
  if (members.empty()) return false;
  // Uses only the members with a valid target, so lines dropped above do not influence the
  // starting size.
  const float start = morvent::utils::resolve_docx_ocr_shared_source_style_font_size(evidence, working, group.size);
  if (!(start > 0.0f)) return false;
  float size = std::min(raised_size(lines, evidence, members, start), kLargestFontSize);
  const float floor = floor_size(evidence, members, size);
  if (size + kEpsilon < floor) return false;
  while (size + kEpsilon >= floor) {
    const Trial trial = run_trial(lines, members, size);
    // Stops before chosen_members, which would take an empty count for success. Spans that cannot
    // be measured end the group unchanged.
    if (std::none_of(trial.evaluated.begin(), trial.evaluated.end(), [](bool b) { return b; })) return false;
    if (const auto chosen = chosen_members(trial, group.from_line_box)) return apply_trial(lines, members, trial, *chosen);
    // The floor is tried once and then the search ends. Without this exit the next line would
    // yield the floor again and the loop would not finish.
    if (size <= floor + kEpsilon) return false;
    // The last step is shortened to land on the floor: from 9.7 with a floor of 9.5 the next trial
    // is 9.5, not 9.2.
    size = std::max(size - kHalfPoint, floor);
  }
  return false;
}

}  // namespace

bool fit_ocr_size_groups(std::vector<OcrLineRef>& lines, const std::vector<OcrFontSizeEvidence>& evidence,
                         const std::vector<OcrFontSizeGroup>& groups) {
  bool changed = false;
  // The call stands left of the || so that later groups are still fitted after one has changed.
  // Groups run in order, and a line found in two of them is measured the second time at the size
  // it has by then.
  for (const OcrFontSizeGroup& group : groups) changed = fit_group(lines, evidence, group) || changed;
  return changed;
}

}  // namespace font
