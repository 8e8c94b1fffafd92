// Resolved font plans on spans: the face identity a span's widths are measured with, the
// measured plan, its check before writing, and the legacy plan of a span no face verifies.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/font_scanner.h"
#include "font/positive_finite.h"
#include "font/shaping/native_run_metrics.h"
#include "font/word_code_point_set.h"
#include "font/word_target_profile.h"
#include "font/word_width_terms.h"
#include "model/code_point_classes.h"
#include "model/hash_utils.h"
#include "model/style_font_names.h"
#include "model/text_direction.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::ResolvedFontPlanSnapshot;
using nimbel::common::Style;
using nimbel::common::TextSpan;

// This prefix of the plan's reason is the only mark of a legacy plan, read back by
// is_legacy_metric_fallback.
constexpr std::string_view kLegacyReason = "legacy_metric_fallback:";
constexpr char kLegacyHashPrefix[] = "legacy-metric|";
constexpr char kMismatchReason[] = "measured_face_or_cluster_mismatch";

// The span's characters as the plan measures them: without U+0000, TAB, LF and CR.
std::vector<uint32_t> renderable_font_plan_codepoints(const TextSpan& span) {
  std::vector<uint32_t> code_points;
  code_points.reserve(span.chars.size());
  for (const nimbel::common::Char& c : span.chars) {
    if (!is_line_control(c.code_point)) code_points.push_back(c.code_point);
  }
  return code_points;
}

// The size in whole half points, halves rounded away from zero: 10.5 gives 21 and 10.3 gives 20.6,
// hence 21. Clamping happens while the value is still a double, because converting an out-of-range
// double to int32_t is undefined. NaN passes through clamp unchanged, so non-finite sizes leave
// early as 0.
int32_t half_points(float size) {
  if (!std::isfinite(size)) return 0;
  return static_cast<int32_t>(std::clamp(std::round(static_cast<double>(size) * 2.0), -2147483648.0, 2147483647.0));
}

// The clamp works on 64-bit values before the narrowing, so a huge spacing stops at the int32_t
// limit instead of wrapping to another sign.
int32_t spacing_twips(const Style& style) {
  return static_cast<int32_t>(std::clamp<int64_t>(FontCompensationPolicy::quantize_spacing_twips(style.char_spacing),
                                                  std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// An alternate name is accepted when it is empty or equal to the family. Any other name would let
// the style ask for a font the plan was not measured with.
bool alternate_names_follow_family(const Style& style) {
  for (int which : {0, 1}) {
    const std::string& name = nimbel::common::alternate_family_name(style, which);
    if (!name.empty() && name != style.font_family) return false;
  }
  return true;
}

void clear_alternate_names(Style& style) {
  nimbel::common::alternate_family_name(style, 0).clear();
  nimbel::common::alternate_family_name(style, 1).clear();
}

// Code points are loaded under measured_code_point, the same mapping store_face_metrics reads them
// back with; the two have to change together. The set belongs to the thread and is reused, which
// is why it is emptied first.
void load_metrics(const FontInfo& face, const std::vector<uint32_t>& code_points) {
  if (code_points.empty()) return;
  // Every plan finalised loads first.
  WordCodePointSet& wanted = thread_code_point_set(ThreadCodePointSet::kPlanMetrics);
  wanted.clear();
  for (uint32_t cp : code_points) wanted.add(measured_code_point(cp));
  morvent::base::FontScanner::load_font_metrics(face, wanted.values());
}

// The run measured once, with the exact face and one cluster per code point; a run whose code
// points need no glyph of their own is not measured.
struct RunCheck {
  // True from the start, so a run that is never shaped passes the check with zero advances.
  bool ok = true;
  std::string reason;
  float harfbuzz_advance = 0.0f;
  float core_text_advance = 0.0f;
};

RunCheck check_measured_run(const FontInfo& face, const std::vector<uint32_t>& code_points, float size,
                            bool right_to_left, WordTargetKind kind) {
  RunCheck check;
  // An empty list also ends here, since none_of is true for an empty range.
  if (std::none_of(code_points.begin(), code_points.end(), utils::requires_independent_font_glyph)) return check;
  const SharedWordTargetRunMetrics measured = shape_word_target_run(code_points, face, size, right_to_left, kind);
  const WordTargetRunMetrics& metrics = *measured;
  check.ok = metrics.success(kind);
  // host_native is a copy of core_text: checking core_text checks both.
  for (const NativeRunMetrics* backend : {&metrics.harfbuzz_freetype, &metrics.core_text}) {
    check.ok = check.ok && backend->measured_face_matches(face) &&
               backend->has_complete_cluster_coverage(code_points.size());
  }
  check.reason = metrics.reason;
  // Each advance is reported whenever its own backend succeeded, even if the check as a whole
  // fails; otherwise it stays 0.
  if (metrics.harfbuzz_freetype.ok) check.harfbuzz_advance = metrics.harfbuzz_advance;
  if (metrics.core_text.ok) check.core_text_advance = metrics.core_text_advance;
  return check;
}

// The face's line metrics and the run's ink extent at the quantised size.
void store_face_metrics(ResolvedFontPlanSnapshot& plan, const FontInfo& face, const std::vector<uint32_t>& code_points,
                        float size) {
  // The face's metrics are stored at 72 pt, so a size of 12 scales them by 1/6: an ascent of 66
  // becomes 11.
  const float scale = size / 72.0f;
  plan.ascent = face.ascent_72 * scale;
  plan.descent = face.descent_72 * scale;
  plan.line_gap = face.line_gap_72 * scale;
  // The Word values start as the face's own and are then handed to the resolver to adjust, while
  // ascent, descent and line_gap keep the unadjusted ones.
  plan.word_ascent = plan.ascent;
  plan.word_descent = plan.descent;
  plan.word_line_gap = plan.line_gap;
  morvent::base::FontScanner::resolve_word_line_metrics_for_renderer(face, size, plan.word_ascent, plan.word_descent,
                                                                    plan.word_line_gap);
  std::optional<float> top, bottom;
  const auto include_ink = [&top, &bottom](const nimbel::common::CharMetrics& metrics) {
    // Glyphs without ink, such as a space, are left out. Counting their zeros would stretch the
    // extent to the baseline for a run whose ink lies wholly above or below it.
    if (!std::isfinite(metrics.ink_top_72) || !std::isfinite(metrics.ink_bottom_72) || !(metrics.ink_height_72 > 0.0f)) {
      return;
    }
    // Ink is measured upwards, so the top is the largest value and the bottom the smallest. Tops
    // of 50 and 30 with bottoms of 0 and -15 give 50 and -15, stored at size 12 as about 8.33 and
    // -2.5. value_or makes the first inked glyph set both edges.
    top = std::max(top.value_or(metrics.ink_top_72), metrics.ink_top_72);
    bottom = std::min(bottom.value_or(metrics.ink_bottom_72), metrics.ink_bottom_72);
  };
  face.char_metrics.read_each(code_points, measured_code_point, include_ink);
  // A run without any ink stores 0 for both edges.
  plan.ink_top = top.value_or(0.0f) * scale;
  plan.ink_bottom = bottom.value_or(0.0f) * scale;
}

// The run's measurement in its face: every field of the plan that the run's scale, spacing and
// line height leave alone. Of the run it reads only the arguments and the plan's face id.
void measure_plan(ResolvedFontPlanSnapshot& plan, const FontInfo& face, std::vector<uint32_t> code_points,
                  float font_size, const std::string& family, bool right_to_left) {
  // Loading comes first because the ink extent below is read from the face's stored character
  // metrics.
  load_metrics(face, code_points);
  const WordTargetKind kind = WordTargetProfileRegistry::current_kind();
  plan.measured_family = family;
  plan.half_points = half_points(font_size);
  // The mean advance is taken at the rounded half-point size, not the raw one: 10.3 is stored as
  // 21 half points and measured at 10.5.
  plan.mean_natural_advance = mean_natural_advance_pt(face, code_points, static_cast<float>(plan.half_points) * 0.5f);
  // Shaping and line metrics use the size quantised by FontAdjuster, so the advances and the
  // vertical metrics of one plan belong to the same size.
  const float size = FontAdjuster::quantized_docx_font_size(font_size);
  const RunCheck run = check_measured_run(face, code_points, size, right_to_left, kind);
  plan.harfbuzz_advance = run.harfbuzz_advance;
  plan.core_text_advance = run.core_text_advance;
  store_face_metrics(plan, face, code_points, size);
  // The measured face id is the face's own.
  plan.measured_face_verified =
      face_family_serializes_as(face.family, family) && run.ok && physical_face_id_is(face, plan.physical_id);
  // The shaper's own reason is preferred. The general one covers a failed run that gave no reason,
  // and a run that shaped well but whose family name or physical id does not agree with the plan.
  if (!plan.measured_face_verified) plan.reason = run.reason.empty() ? kMismatchReason : run.reason;
  // Last: the hash takes the code points.
  plan.code_point_hash = required_codepoints_hash(std::move(code_points));
}

// resolved_font_plan_matches_span of a span with text, but for the hash of its code points.
bool plan_matches_span_except_code_points(const TextSpan& span) {
  const ResolvedFontPlanSnapshot& plan = span.font_plan;
  const Style& style = span.style;
  const bool legacy = FontAdjuster::is_legacy_metric_fallback(span);
  // A span with text but no characters has nothing that could have been measured; only a legacy
  // plan may stand for it.
  if (span.chars.empty() && !legacy) return false;
  if (!alternate_names_follow_family(style)) return false;
  // A legacy plan must not also claim a verified face. As no measurement backs it, its scale and
  // spacing are checked for being writable instead.
  if (legacy && (plan.measured_face_verified || !FontCompensationPolicy::is_serializable_scale(plan.horizontal_scale) ||
                 !std::isfinite(style.char_spacing))) {
    return false;
  }
  // Sizes, spacing and line height are compared in the plan's own rounded units, so a change
  // smaller than the unit keeps the plan valid: a size moved from 10.5 to 10.6 is still 21 half
  // points. The horizontal scale and the family have to be equal exactly.
  return plan.present && plan.finalised && (legacy || plan.measured_face_verified) && !plan.hash.empty() &&
         plan.measured_family == style.font_family && plan.half_points == half_points(style.font_size) &&
         plan.horizontal_scale == style.horizontal_scale && plan.spacing_twips == spacing_twips(style) &&
         plan.line_height_milli == rounded_milli(style.line_height);
}

// The plan's fields that the run's scale, spacing and line height decide; then, when the
// measurement verified the face, its hash: the plan is final.
bool finish_plan(TextSpan& span, const FontInfo& face) {
  ResolvedFontPlanSnapshot& plan = span.font_plan;
  const Style& style = span.style;
  // Copied before the verification test, so a plan that fails it still records the style it was
  // tried with.
  plan.horizontal_scale = style.horizontal_scale;
  plan.spacing_twips = spacing_twips(style);
  plan.line_height_milli = rounded_milli(style.line_height);
  if (!plan.measured_face_verified) return false;
  // The hash covers the measured values as well as the three fields just set, so it can only be
  // written after measure_plan, or after a measured plan has been copied in.
  morvent::utils::HashUtils::write_hex(
      normalized_plan_hash(face, plan.profile_id, plan.code_point_hash, plan.measured_family, plan.half_points,
                           plan.horizontal_scale, plan.spacing_twips, plan.line_height_milli),
      plan.hash);
  plan.reason.clear();
  plan.finalised = true;
  // The code point hash was taken from the span's code points.
  return span.text.empty() || plan_matches_span_except_code_points(span);
}

}  // namespace

// Drops the measurement but keeps the identity: present, profile_id, physical_id and
// measured_family are left alone. The next finalize therefore has to be given the same face under
// the same profile, and it does not rewrite the style's names again.
void FontAdjuster::invalidate_resolved_font_plan_metrics(TextSpan& span) {
  // Field by field in place: fitting invalidates a span's plan at each spacing change, and the
  // emptied strings keep their buffers for the next measurement.
  static const ResolvedFontPlanSnapshot unmeasured;
  ResolvedFontPlanSnapshot& plan = span.font_plan;
  plan.finalised = unmeasured.finalised;
  plan.measured_face_verified = unmeasured.measured_face_verified;
  plan.code_point_hash.clear();
  plan.hash.clear();
  plan.reason.clear();
  plan.half_points = unmeasured.half_points;
  plan.horizontal_scale = unmeasured.horizontal_scale;
  plan.spacing_twips = unmeasured.spacing_twips;
  plan.line_height_milli = unmeasured.line_height_milli;
  plan.mean_natural_advance = unmeasured.mean_natural_advance;
  plan.harfbuzz_advance = unmeasured.harfbuzz_advance;
  plan.core_text_advance = unmeasured.core_text_advance;
  plan.word_ascent = unmeasured.word_ascent;
  plan.word_descent = unmeasured.word_descent;
  plan.word_line_gap = unmeasured.word_line_gap;
  plan.ascent = unmeasured.ascent;
  plan.descent = unmeasured.descent;
  plan.line_gap = unmeasured.line_gap;
  plan.ink_top = unmeasured.ink_top;
  plan.ink_bottom = unmeasured.ink_bottom;
}

// The first call writes the face's identity into the plan and its family into the style. Later
// calls change nothing and only tell whether the face and the current profile are still the bound
// ones.
bool FontAdjuster::bind_resolved_font_plan_identity(TextSpan& span, const FontInfo& face) {
  ResolvedFontPlanSnapshot& plan = span.font_plan;
  // A present plan matches only a face with a valid id: a face without one has an empty id.
  if (plan.present) {
    return !plan.physical_id.empty() && physical_face_id_is(face, plan.physical_id) &&
           WordTargetProfileRegistry::current_id_is(plan.profile_id);
  }
  // Worked out before anything is written, so a face without an id leaves the span untouched.
  std::string physical_id = physical_face_id(face);
  if (physical_id.empty()) return false;
  std::string profile_id = WordTargetProfileRegistry::current_id();
  plan.present = true;
  plan.profile_id = std::move(profile_id);
  plan.physical_id = std::move(physical_id);
  const std::string family = serialized_family_for_face(face);
  plan.measured_family = family;
  span.style.font_family = family;
  nimbel::common::second_family_name(span.style) = family;
  // The catalogue's normalised name belongs to face.family; when the face is serialised under
  // another name, that name is normalised here.
  nimbel::common::normalized_family_name(span.style) =
      family == face.family ? face.normalized_family : normalize_font_name(family);
  clear_alternate_names(span.style);
  return true;
}

bool FontAdjuster::finalize_resolved_font_plan(TextSpan& span, const FontInfo& face) {
  // A finalised plan is checked, not measured again. After a change of text, size or spacing, the
  // plan has to be invalidated first to get a new measurement.
  if (span.font_plan.finalised) return resolved_font_plan_matches_span(span);
  if (!bind_resolved_font_plan_identity(span, face)) return false;
  // The family is read from the style only now, because binding may just have replaced it.
  measure_plan(span.font_plan, face, renderable_font_plan_codepoints(span), span.style.font_size,
               span.style.font_family, morvent::utils::is_right_to_left_text(span.text));
  return finish_plan(span, face);
}

// Reuses the measurement of another span and recomputes only what depends on this span's scale,
// spacing and line height. Family and size are compared for a span with text, but the code point
// hash is taken over as it is, so the caller must pass spans with the same characters and
// direction.
bool FontAdjuster::finalize_resolved_font_plan_like(TextSpan& span, const TextSpan& measured, const FontInfo& face) {
  span.font_plan = measured.font_plan;
  return finish_plan(span, face);
}

// The hash walks all characters, so it is computed only after the cheaper comparisons have passed.
// Empty text matches any plan.
bool FontAdjuster::resolved_font_plan_matches_span(const TextSpan& span) {
  if (span.text.empty()) return true;
  return plan_matches_span_except_code_points(span) &&
         span.font_plan.code_point_hash == required_codepoints_hash(renderable_font_plan_codepoints(span));
}

// Gives a span a finalised plan without shaping its run. The face may be null; the plan then has
// no physical id and no mean advance.
bool FontAdjuster::use_legacy_metric_fallback(TextSpan& span, const FontInfo* face, const std::string& reason) {
  if (span.text.empty()) return false;
  Style& style = span.style;
  // The size is repaired before the line height, which falls back to it: a span with 0 for both
  // ends up with 1 pt for both.
  if (!is_positive_finite(style.font_size)) style.font_size = 1.0f;
  if (!is_positive_finite(style.line_height)) style.line_height = style.font_size;
  // The family comes from the face, then from the style, then from the source font's identity;
  // without any of them no plan is made.
  std::string family = face != nullptr ? serialized_family_for_face(*face) : std::string();
  if (family.empty()) family = style.font_family;
  if (family.empty() && !span.source_font_identity.empty()) family = source_family_name(span.source_font_identity);
  if (family.empty() || style.horizontal_scale <= 0 || !std::isfinite(style.char_spacing)) return false;

  style.font_family = family;
  nimbel::common::second_family_name(style) = family;
  // Only the flag is dropped. char_spacing keeps its value and still decides spacing_twips below.
  style.has_char_spacing = false;
  clear_alternate_names(style);

  const std::vector<uint32_t> code_points = renderable_font_plan_codepoints(span);
  // Built from an empty plan rather than the span's old one, so no advances or line metrics of an
  // earlier measurement survive in it.
  ResolvedFontPlanSnapshot plan;
  plan.present = true;
  plan.finalised = true;
  plan.profile_id = WordTargetProfileRegistry::current_id();
  if (face != nullptr) plan.physical_id = physical_face_id(*face);
  plan.measured_family = family;
  plan.code_point_hash = required_codepoints_hash(code_points);
  plan.half_points = half_points(style.font_size);
  plan.horizontal_scale = style.horizontal_scale;
  plan.spacing_twips = spacing_twips(style);
  plan.line_height_milli = rounded_milli(style.line_height);
  // Plain text, unlike the hex hash of a measured plan: family Arial at scale 100 without spacing
  // gives legacy-metric|profile|Arial|code point hash|100|0.
  plan.hash = kLegacyHashPrefix + plan.profile_id + "|" + family + "|" + plan.code_point_hash + "|" +
              std::to_string(plan.horizontal_scale) + "|" + std::to_string(plan.spacing_twips);
  // The caller's reason follows the prefix. Clearing or replacing the whole text would turn this
  // into an ordinary plan, which then fails to match for want of a verified face.
  plan.reason = std::string(kLegacyReason) + reason;
  if (face != nullptr) plan.mean_natural_advance = mean_natural_advance_pt(*face, code_points, style.font_size);
  span.font_plan = std::move(plan);
  return resolved_font_plan_matches_span(span);
}

bool FontAdjuster::is_legacy_metric_fallback(const TextSpan& span) {
  return span.font_plan.reason.starts_with(kLegacyReason);
}

}  // namespace font
