/*
 * Measures the lines of a text object and files them by bold and italic style for the shared-size
 * pass. For each line, measure_line gathers the span sizes, the source extents and the ink of the
 * face, turns them into size ranges and a target size, and rejects the line when any needed part
 * is missing. The width evidence is preferred, then the line box, then the nearest half points.
 * The resulting refs point into the text object, so its lines must stay in place while the buckets
 * are in use; ocr_size_evidence later copies the refs' measures into plain records.
 */
#include "font/ocr/ocr_line_sampling.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/ocr/half_points.h"
#include "font/ocr/ocr_block_fontsize.h"
#include "font/ocr/ocr_line_measures.h"
#include "font/ocr/weighted_median.h"
#include "font/positive_finite.h"

namespace font {
namespace {

using morvent::utils::OcrSizeInterval;
using morvent::utils::WeightedSizes;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr float kEpsilon = 0.0001f;
// A width-implied size may not put the line's ink top above this share of the line advance.
constexpr float kInkTopShareOfAdvance = 0.8f;

// Code point 0 counts as inked here although is_ocr_blank lists it, so its box still adds an
// origin to the advance series.
bool is_inked_char(uint32_t cp) { return cp == 0 || !is_ocr_invisible(cp); }

int32_t count_chars(const TextSpan& span, bool (*counts)(uint32_t)) {
  return static_cast<int32_t>(
      std::count_if(span.chars.begin(), span.chars.end(), [counts](const auto& c) { return counts(c.code_point); }));
}

struct AvailableWidths {
  float first_line = 0.0f;
  float continuation = 0.0f;

  float of_line(std::size_t index) const { return index == 0 && first_line != 0.0f ? first_line : continuation; }
};

AvailableWidths available_widths(const TextObject& text, float width) {
  const float left = text.left_indent;
  const float first = text.first_line_indent;
  const float hanging = text.hanging_indent;
  const auto usable = [](float v) { return std::isfinite(v) && v >= 0.0f ? v : 0.0f; };
  // A negative first-line indent pulls the start back towards the edge, at most to 0. Non-finite
  // starts become 0 as well.
  const float first_start = usable(first > 0.0f ? left + first : first < 0.0f ? std::max(0.0f, left + first) : left);
  const float continuation_start = usable(hanging > 0.0f ? left + hanging : left);
  const float right = usable(text.right_indent);
  if (!is_positive_finite(width)) return {};
  return {std::max(0.0f, width - first_start - right), std::max(0.0f, width - continuation_start - right)};
}

// The callback is asked only for two or more lines, as an advance needs a pair of them. A result
// that is not positive makes width_implied_size use the source line's normal extent instead.
float object_line_advance(const TextObject& text, OcrLineAdvance line_advance) {
  if (text.lines.size() >= 2 && line_advance != nullptr) return line_advance(text);
  if (text.lines.size() == 1 && text.lines.front().rect.valid()) return text.lines.front().rect.height();
  return text.rect.valid() ? text.rect.height() : 0.0f;
}

struct LineSamples {
  WeightedSizes style_sizes;
  WeightedSizes source_sizes;
  int32_t weight = 0;
  bool bold = false;
  bool italic = false;
};

// The sizes of the line's visible spans; none when a span's provenance or style rules the line
// out (no source line, a column tab outside a grouped container, a scaled, spaced or shifted
// span, mixed bold or italic).
std::optional<LineSamples> sample_line_sizes(const TextLine& line, bool container_grouped) {
  LineSamples samples;
  bool first = true;
  for (const TextSpan& span : line.spans) {
    const int32_t n = count_chars(span, is_ocr_visible_char);
    // Skipped before the style checks, so a span of spaces with other styling does not rule the
    // line out.
    if (n == 0) continue;
    const nimbel::common::Style& style = span.style;
    if (span.source_line_id == 0) return std::nullopt;
    if (!container_grouped && (span.leading_tab != 0 || span.leading_tab_count > 0)) return std::nullopt;
    if (style.horizontal_scale != 100 || style.has_char_spacing || style.superscript || style.subscript) {
      return std::nullopt;
    }
    if (first) {
      samples.bold = style.bold;
      samples.italic = style.italic;
      first = false;
    } else if (style.bold != samples.bold || style.italic != samples.italic) {
      return std::nullopt;
    }
    samples.style_sizes.emplace_back(style.font_size, n);
    // The extracted size is preferred; the style size stands in, so both lists keep one entry per
    // visible span with the same character count.
    const float source = is_positive_finite(span.extracted_font_size) ? span.extracted_font_size : style.font_size;
    samples.source_sizes.emplace_back(source, n);
    samples.weight += n;
  }
  return samples;
}

// The line box's extent along the axis of its source lines: the largest over the axes known.
float line_axis_extent(const TextLine& line, const OcrSourceLineTables& tables) {
  if (!line.rect.valid()) return 0.0f;
  const float w = line.rect.width();
  const float h = line.rect.height();
  float extent = 0.0f;
  for (uint64_t id : distinct_source_line_ids(line)) {
    const auto axis = tables.axis(id);
    if (!axis || !is_positive_finite(w) || !is_positive_finite(h)) continue;
    if (!std::isfinite(axis->x) || !std::isfinite(axis->y)) continue;
    const float length = std::hypot(axis->x, axis->y);
    if (!(length > 0.0f)) continue;
    // Projects the box onto the axis, and dividing by the length means the axis need not be a unit
    // vector. A box of 100 by 20 on axis (0.8, 0.6) gives 80 + 12 = 92.
    extent = std::max(extent, (w * std::fabs(axis->x) + h * std::fabs(axis->y)) / length);
  }
  return extent;
}

std::vector<float> inked_char_origins(const TextLine& line) {
  std::vector<float> origins;
  for (const TextSpan& span : line.spans) {
    for (const auto& c : span.chars) {
      if (is_inked_char(c.code_point) && c.box.valid()) origins.push_back(c.box.left);
    }
  }
  return origins;
}

int32_t counted_chars(const TextLine& line) {
  int32_t count = 0;
  for (const TextSpan& span : line.spans) count += count_chars(span, is_ocr_counted_char);
  return count;
}

bool has_stable_advances(const TextLine& line) {
  return FontCompensationPolicy::has_stable_ocr_inline_advance_series(inked_char_origins(line));
}

// The previous line's character spacing, weighted by its counted characters, when this line's
// own advances are unstable and the previous line's are, and no hard break comes between.
std::optional<int64_t> inherited_spacing(const TextLine& previous, bool stable) {
  // The stability of the previous line is worked out last, after the two cheaper conditions.
  if (previous.line_end_flag != 0 || stable || !has_stable_advances(previous)) return std::nullopt;
  double total = 0.0;
  int64_t weight = 0;
  for (const TextSpan& span : previous.spans) {
    const int32_t n = count_chars(span, is_ocr_counted_char);
    if (n <= 0) continue;
    // Each span's spacing is put into twips before averaging, so 20 twips on three characters and
    // 0 on one give 60 / 4 = 15. Spaces count too, since they carry spacing.
    total += static_cast<double>(FontCompensationPolicy::quantize_spacing_twips(span.style.char_spacing)) * n;
    weight += n;
  }
  if (weight == 0) return std::nullopt;
  return std::llround(total / static_cast<double>(weight));
}

std::optional<OcrSizeInterval> extent_range(float extent, float tolerance) {
  if (!is_positive_finite(extent)) return std::nullopt;
  // The band never starts below zero: extent 12 with tolerance 1.5 gives 10.5 to 13.5, while
  // extent 1 gives 0 to 2.5.
  return OcrSizeInterval{std::max(0.0f, extent - tolerance), extent + tolerance};
}

// The half-point sizes at which the face's ink (else its line height) spans the source line's
// extent, within the tolerance.
std::optional<OcrSizeInterval> line_box_size_range(float ink_extent, float normal_extent,
                                                   const OcrInkMetrics72& ink, float line_height_72, float s) {
  float low = 0.0f;
  float high = 0.0f;
  if (is_positive_finite(ink_extent) && is_positive_finite(ink.median_ink_height)) {
    // Ink grows in proportion to size, so size is extent times 72 over the ink at 72 pt. Extent 7,
    // tolerance 0.5 and median ink 50 give 9.36 to 10.8, which rounds inwards to 9.5 to 10.5.
    high = (ink_extent + s) * 72.0f / ink.median_ink_height;
    low = std::max(0.0f, ink_extent - s) * 72.0f / ink.median_ink_height;
  } else if (is_positive_finite(normal_extent)) {
    high = (normal_extent + s) * 72.0f / line_height_72;
    low = std::max(0.0f, normal_extent - s) * 72.0f / line_height_72;
  } else {
    return std::nullopt;
  }
  if (!is_positive_finite(high) || !std::isfinite(low)) return std::nullopt;
  // The tallest and lowest glyphs together must also fit the source line. In the case above, a
  // normal extent of 10 and a union of 80 lower the top to 9.45, hence 9.0, which is below the low
  // end; the caller must test the range with admits_a_size.
  if (is_positive_finite(normal_extent) && is_positive_finite(ink.union_ink_extent)) {
    high = std::min(high, (normal_extent + s) * 72.0f / ink.union_ink_extent);
  }
  // The epsilon keeps float noise from costing half a point: 10.00005 still rounds up to 10.0
  // rather than 10.5.
  return OcrSizeInterval{ceil_half_point(low - kEpsilon), floor_half_point(high + kEpsilon)};
}

// Rounding inwards can cross the ends, as 10.2 to 10.4 becomes 10.5 to 10.0, and such a range
// holds no half-point size.
bool admits_a_size(const OcrSizeInterval& range) { return range.low > 0.0f && range.high + kEpsilon >= range.low; }

// The size at which the line's Word width meets its source extent, capped so that its ink fits
// the line advance.
float width_implied_size(float style_size, float axis_extent, double natural_width, float advance,
                         float normal_extent, const OcrInkMetrics72& ink) {
  // Returns 0 for no answer, which also covers a natural width that could not be measured.
  if (!(style_size > 0.0f && axis_extent > 0.0f && natural_width > 0.0)) return 0.0f;
  float v = static_cast<float>(style_size * axis_extent / natural_width);
  if (!is_positive_finite(v)) return v;
  const float h = advance > 0.0f ? advance : normal_extent;
  if (!(h > 0.0f)) return v;
  float cap = 0.0f;
  if (ink.union_ink_top > 0.0f) {
    // With an advance of 12 and an ink top of 60 at 72 pt, the cap is 0.8 * 12 * 72 / 60 = 11.52,
    // so an implied 13 is lowered and 11 stands. Without a positive top, the full ink extent is
    // held to the whole advance.
    cap = kInkTopShareOfAdvance * h * 72.0f / ink.union_ink_top;
  } else if (ink.union_ink_extent > 0.0f) {
    cap = h * 72.0f / ink.union_ink_extent;
  }
  return is_positive_finite(cap) ? std::min(v, cap) : v;
}

std::optional<OcrSizeInterval> width_size_range(float v, float axis_extent, float s) {
  if (!is_positive_finite(v)) return std::nullopt;
  // The tolerance is a length, so its share shrinks as the line grows: 2 on a line of 200 allows 1
  // percent either way.
  const float r = is_positive_finite(s) && is_positive_finite(axis_extent) ? s / axis_extent : 0.0f;
  // A tolerance as long as the line itself would admit any size down to zero, so the width proves
  // nothing.
  if (r >= 1.0f) return std::nullopt;
  const OcrSizeInterval range{ceil_half_point((1.0f - r) * v - kEpsilon), floor_half_point((1.0f + r) * v + kEpsilon)};
  if (admits_a_size(range)) return range;
  // A narrow band may fall between two half points, as 11.09 to 11.31 does; the half-point size of
  // v is then the whole range.
  return OcrSizeInterval{half_point_size(v), half_point_size(v)};
}

float target_size(bool axes_match, float ink_extent, float normal_extent, float style_size, float base,
                  const OcrInkMetrics72& ink, float line_height_72) {
  // Without matching axes the caller leaves both extents at 0, so only the sizes of the spans can
  // be used.
  if (!axes_match) return base;
  float t = 0.0f;
  if (is_positive_finite(ink.median_ink_height)) {
    if (is_positive_finite(ink_extent)) {
      t = ink_extent * 72.0f / ink.median_ink_height;
    } else if (is_positive_finite(style_size)) {
      t = style_size * 72.0f / ink.median_ink_height;
    }
  }
  if (is_positive_finite(t) && is_positive_finite(normal_extent) && is_positive_finite(ink.union_ink_extent)) {
    // Keeps the full ink within the source line: normal extent 9 and union 70 allow at most 9 * 72
    // / 70, about 9.26.
    t = std::min(t, normal_extent * 72.0f / ink.union_ink_extent);
  }
  // The last resort when the ink gives no size: normal extent 14 over a line height of 84 at 72 pt
  // gives 12. The result can still be 0, which measure_line rejects.
  if (!is_positive_finite(t) && is_positive_finite(normal_extent)) t = normal_extent * 72.0f / line_height_72;
  return t;
}

std::string style_key(const LineSamples& samples) {
  return std::string(samples.bold ? "b" : "r") + (samples.italic ? "|i" : "|u");
}

struct LinePlace {
  float available_width = 0.0f;
  float line_advance = 0.0f;
};

// The line as the grouping sees it, with its style key; none when it cannot be measured.
std::optional<std::pair<std::string, OcrLineRef>> measure_line(TextLine& line, const LinePlace& place,
                                                               const OcrTextObjectRole& role,
                                                               const OcrLineSampling& sampling) {
  if (!line.horizontal || line.spans.empty()) return std::nullopt;
  const nimbel::common::FontInfo* face = ocr_metrics_font(line);
  if (face == nullptr) return std::nullopt;
  const std::optional<LineSamples> samples = sample_line_sizes(line, role.container_grouped);
  if (!samples || samples->weight < 2) return std::nullopt;
  // A negative or non-finite tolerance becomes 0, so the ranges below cannot turn inside out or
  // become NaN.
  const float s = std::isfinite(sampling.tolerance) && sampling.tolerance >= 0.0f ? sampling.tolerance : 0.0f;
  const float m = morvent::utils::weighted_median_positive(samples->style_sizes);
  const float source_size = morvent::utils::weighted_median_positive(samples->source_sizes);
  const float base = source_size > 0.0f ? source_size : m;

  OcrLineRef ref;
  ref.line = &line;
  ref.face = face;
  ref.source_size = source_size;
  ref.axes_match = source_axes_match_textline(line, sampling.tables);
  ref.axis_extent = line_axis_extent(line, sampling.tables);
  float normal_extent = 0.0f;
  float ink_extent = 0.0f;
  // When the axes do not match, the extents stay 0 and the ranges stay empty, which the helpers
  // below treat as unknown.
  if (ref.axes_match) {
    normal_extent = source_line_normal_extent(line, sampling.tables);
    ink_extent = source_textline_representative_ink_extent(line, sampling.tables);
    ref.ink_extent_range = extent_range(ink_extent, s);
    ref.line_box_extent_range = extent_range(normal_extent, s);
  }
  const OcrInkMetrics72 ink = target_textline_ink_metrics_72(line, *face);
  const float line_height_72 = face_line_height_72(*face);
  std::optional<OcrSizeInterval> box_range;
  if (ref.axes_match) box_range = line_box_size_range(ink_extent, normal_extent, ink, line_height_72, s);
  ref.line_box_usable = box_range && admits_a_size(*box_range);

  // The width is predicted with every span at the median size m, the same size width_implied_size
  // scales from. The -1 for a failed measurement becomes 0 and so yields no implied size.
  const double natural = std::max(0.0, docx_ocr_line_natural_width(line, *face, m));
  const float v = ref.axes_match
                      ? width_implied_size(m, ref.axis_extent, natural, place.line_advance, normal_extent, ink)
                      : 0.0f;
  const std::optional<OcrSizeInterval> width_range = width_size_range(v, ref.axis_extent, s);
  const std::vector<float> origins = inked_char_origins(line);
  // Widely tracked text is long because of its spacing, not its size. When the source advances
  // show this, the width range would ask for too large a font and is set aside for the line box.
  const bool expanded = width_range && FontCompensationPolicy::source_advances_prove_expanded_tracking(
                                           origins, natural, counted_chars(line));
  if (width_range && !expanded) {
    ref.fit_range = width_range;
  } else if (ref.line_box_usable) {
    ref.fit_range = box_range;
  } else {
    const float x = v > 0.0f ? v : base;
    if (!is_positive_finite(x)) return std::nullopt;
    // Brackets the size with its neighbouring half points, 10.3 giving 10.0 to 10.5, and never
    // starts below 0.5.
    const float low = std::max(0.5f, floor_half_point(x));
    ref.fit_range = OcrSizeInterval{low, std::max(low, ceil_half_point(x))};
  }
  ref.target_size = target_size(ref.axes_match, ink_extent, normal_extent, m, base, ink, line_height_72);
  if (!is_positive_finite(ref.target_size)) return std::nullopt;
  ref.stable_advances = FontCompensationPolicy::has_stable_ocr_inline_advance_series(origins);
  ref.available_width = place.available_width;
  ref.weight = samples->weight;
  ref.container_id = role.container_id;
  ref.container_grouped = role.container_grouped;
  ref.header_or_footer = role.header_or_footer;
  return std::make_pair(style_key(*samples), ref);
}

}  // namespace

// Spaces count here, as they take up an advance; is_ocr_visible_char drops them, so line weights
// and style checks rest on visible text only.
bool is_ocr_counted_char(uint32_t cp) { return cp != 0 && cp != 0x09 && cp != 0x0A && cp != 0x0D; }
bool is_ocr_visible_char(uint32_t cp) { return is_ocr_counted_char(cp) && cp != 0x20 && cp != 0x3000; }

void sample_ocr_text_object(TextObject& text, const OcrTextObjectRole& role, const OcrLineSampling& sampling,
                            OcrLineBuckets& buckets) {
  if (!role.measured) return;
  const AvailableWidths widths = available_widths(text, role.width);
  const float advance = object_line_advance(text, sampling.line_advance);
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const LinePlace place{widths.of_line(i), advance};
    auto measured = measure_line(text.lines[i], place, role, sampling);
    // A line that cannot be measured gets no ref, yet it can still hand its spacing to the next
    // line, because the lookup below goes by position in the text object.
    if (!measured) continue;
    OcrLineRef& ref = measured->second;
    if (i > 0) ref.inherited_spacing_twips = inherited_spacing(text.lines[i - 1], ref.stable_advances);
    buckets[measured->first].push_back(ref);
  }
}

// Record i describes lines[i]. fit_ocr_size_groups receives both lists, so neither may be
// reordered or filtered alone after this.
std::vector<morvent::utils::OcrFontSizeEvidence> ocr_size_evidence(const std::vector<OcrLineRef>& lines) {
  std::vector<morvent::utils::OcrFontSizeEvidence> evidence;
  evidence.reserve(lines.size());
  for (const OcrLineRef& ref : lines) {
    morvent::utils::OcrFontSizeEvidence record;
    record.fit_size_range = ref.fit_range;
    record.target_size = ref.target_size;
    record.weight = ref.weight;
    record.source_size = ref.source_size;
    record.ink_extent_range = ref.ink_extent_range;
    record.line_box_extent_range = ref.line_box_extent_range;
    record.line_box_usable = ref.line_box_usable;
    record.container_id = ref.container_id;
    record.container_grouped = ref.container_grouped;
    evidence.push_back(record);
  }
  return evidence;
}

}  // namespace font
