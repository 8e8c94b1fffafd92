/*
 * Works out, as a percentage per key, how far Word's text must be stretched or narrowed to match
 * the source, by comparing source widths with predicted Word widths. sample_subject picks a span's
 * fonts and key, measure_subject turns them into a ratio, and the median of a key's ratios becomes
 * its scale. The paragraph class holds its scales in one map that sample() fills and scale_width()
 * reads and extends. Run sample() before the first scale_width() call, or early spans are fitted
 * without the paragraph's medians.
 */
#include "docx/line_fitting/docx_font_pair_scales.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "docx/line_fitting/docx_font_pair_keys.h"
#include "font/docx_measure_span.h"
#include "model/positive_finite_median.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"

namespace morvent::common {
namespace {

using font::FontAdjuster;
using font::GlyphWidthCharFilter;
using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Carries a stored style into the serialising call, which takes a span; the span has no
// characters, so only the style can matter there.
TextSpan span_with_style(const nimbel::common::Style& style) {
  TextSpan span;
  span.style = style;
  return span;
}

// A copy of `measure` holding one synthetic character per sample code point.
TextSpan sample_span(const TextSpan& measure, const std::set<uint32_t>& code_points) {
  // Fields not reset here come from the first measured character, or from a default Char when
  // there is none.
  Char pattern = measure.chars.empty() ? Char{} : measure.chars.front();
  pattern.origin = {};
  pattern.box = {};
  pattern.keep = true;
  pattern.char_group = -1;
  TextSpan sample(measure, nimbel::common::kWithoutContent);
  sample.overlays = measure.overlays;
  sample.chars.reserve(code_points.size());
  for (uint32_t cp : code_points) {
    Char c = pattern;
    c.char_code = c.code_point = cp;
    sample.chars.push_back(c);
  }
  // The counts are set by hand because the characters were pushed directly; they must agree with
  // the new content.
  sample.char_count = static_cast<int32_t>(sample.chars.size());
  sample.tab_count = 0;
  return sample;
}

// What a span's sample is measured with and filed under.
struct SampleSubject {
  // Both pointers borrow the fonts that the DocxSpanFaces lookups return by reference, so a
  // subject must not outlive them.
  const FontInfo* source = nullptr;
  const FontInfo* face = nullptr;
  // Percent, 100 meaning unscaled; it multiplies the source width before the ratio is taken.
  int32_t scale = 100;
  std::string key;
};

// None for a span without tab that is not flow-metric eligible, or whose face has no metrics.
std::optional<SampleSubject> sample_subject(const TextSpan& span, ::utils::Script line_script,
                                            const DocxSpanFaces& faces) {
  if (span.begins_at_tab() || span.tab_count != 0 || !is_docx_flow_metric_eligible_span(span)) return std::nullopt;
  const FontInfo& source = faces.span_source_font(span);
  const FontInfo& face = faces.span_face_for_sampling(span);
  if (!has_metrics(face)) return std::nullopt;
  const int32_t scale = sampling_scale(span);
  return SampleSubject{&source, &face, scale,
                       make_docx_font_pair_metric_key(span, source, face, span_script(span, line_script), scale)};
}

// Takes the subject by value so that its key can be moved into the result; callers must not use
// the subject afterwards.
std::optional<FontPairWidthSample> measure_subject(const TextSpan& span, SampleSubject subject) {
  std::optional<TextSpan> storage;
  // The result may refer into `storage`, which is filled only when the characters do not spell the
  // span's text, so `storage` has to live as long as `measure`.
  const TextSpan& measure = docx_flow_metric_measure_of(span, storage);
  // The source width is taken from the original span, the Word width from `measure`. A nominal
  // width of 50 at scale 90 gives 45; against a Word width of 50 the ratio is 0.9.
  const float source_width = FontAdjuster::predict_pdf_source_nominal_non_space_glyph_width(span, *subject.source) *
                             static_cast<float>(subject.scale) / 100.0f;
  const float word_width =
      FontAdjuster::predict_docx_target_run_widths(measure, *subject.face, GlyphWidthCharFilter::kNonSpace,
                                                   FontAdjuster::renderer_profile_for_docx_span(span, false))
          .width;
  // Guards the division below: a zero or non-finite width would put a useless ratio among the
  // samples.
  if (!font::is_positive_finite(source_width) || !font::is_positive_finite(word_width)) return std::nullopt;
  return FontPairWidthSample{std::move(subject.key),
                             static_cast<double>(source_width) / static_cast<double>(word_width), measure.style};
}

}  // namespace

std::optional<FontPairWidthSample> measure_font_pair_width_sample(const TextSpan& span, ::utils::Script line_script,
                                                                  const DocxSpanFaces& faces) {
  std::optional<SampleSubject> subject = sample_subject(span, line_script, faces);
  if (!subject) return std::nullopt;
  return measure_subject(span, std::move(*subject));
}

// The first sample of a key fixes the style its scale is later serialised with; later samples add
// only their ratio.
void add_font_pair_width_sample(FontPairSamples& samples, FontPairWidthSample sample) {
  DocxFontPairScaleSamples& entry = samples[sample.key];
  entry.ratios.push_back(sample.ratio);
  if (!entry.has_style) {
    entry.style = std::move(sample.style);
    entry.has_style = true;
  }
}

void derive_font_pair_scales(const FontPairSamples& samples, FontPairScales& scales) {
  for (const auto& [key, entry] : samples) {
    if (!entry.has_style) continue;
    // The median keeps a single odd span from moving the scale: ratios 0.9, 0.95 and 3.0 give
    // 0.95, so 95. A key without a usable median gets no entry, which leaves scale_width to find a
    // scale another way.
    if (const std::optional<double> median = positive_finite_median(entry.ratios)) {
      scales[key] = FontAdjuster::serialize_docx_horizontal_scale(span_with_style(entry.style),
                                                                  static_cast<float>(*median), 100);
    }
  }
}

void DocxParagraphFontPairScales::sample(const std::vector<TextLine>& lines) {
  FontPairSamples samples;
  for (const TextLine& line : lines) {
    const ::utils::Script script = line_script(line);
    for (const TextSpan& span : line.spans) {
      std::optional<SampleSubject> subject = sample_subject(span, script, faces_);
      if (!subject) continue;
      // A pair the document has a scale for takes that scale; scale_width would take it too,
      // so whether its sample measures does not matter, and it is not measured.
      if (shared_ != nullptr) {
        if (const auto known = shared_->find(subject->key); known != shared_->end()) {
          scales_[subject->key] = known->second;
          continue;
        }
      }
      // The subject is moved from here, so its key must not be read after this call.
      if (std::optional<FontPairWidthSample> sample = measure_subject(span, std::move(*subject))) {
        add_font_pair_width_sample(samples, std::move(*sample));
      }
    }
  }
  // Runs after all lines so that each median covers the whole paragraph. Keys found in the shared
  // map were never added to `samples`, so this cannot overwrite a document scale taken above.
  derive_font_pair_scales(samples, scales_);
}

// Not const, because a scale found in the shared map or computed from a design sample is stored in
// scales_ for later spans with the same key.
std::optional<float> DocxParagraphFontPairScales::scale_width(const TextSpan& span, const FontInfo& source,
                                                              const FontInfo& face, font::FontRendererProfile profile,
                                                              ::utils::Script line) {
  std::optional<TextSpan> storage;
  const TextSpan& measure = docx_flow_metric_measure_of(span, storage);
  const int32_t scale = sampling_scale(span);
  const ::utils::Script script = span_script(measure, line);
  const std::string key = make_docx_font_pair_metric_key(measure, source, face, script, scale);
  auto found = scales_.find(key);
  if (found == scales_.end() && shared_ != nullptr) {
    if (const auto known = shared_->find(key); known != shared_->end()) found = scales_.emplace(key, known->second).first;
  }
  if (found == scales_.end()) {
    // The letters of the first span to miss decide the scale for later spans with this key, so the
    // order of calls can affect the result.
    found = scales_.emplace(key, design_sample_scale(measure, source, face, profile, script, scale)).first;
  }
  const float word_width =
      FontAdjuster::predict_docx_target_run_widths(measure, face, GlyphWidthCharFilter::kTrimTrailingSpace, profile)
          .width;
  // The scale is stored even when this span's width is unusable; only the returned width is
  // withheld.
  if (found->second < 1 || !font::is_positive_finite(word_width)) return std::nullopt;
  return FontAdjuster::effective_docx_horizontal_scale(measure, found->second) * word_width;
}

// Compares the advances of the span's distinct letters in the source font with the Word width of
// the same letters, each counted once however often it occurs: "hello" is sampled as e, h, l, o.
int32_t DocxParagraphFontPairScales::design_sample_scale(const TextSpan& measure, const FontInfo& source,
                                                         const FontInfo& face, font::FontRendererProfile profile,
                                                         ::utils::Script script, int32_t scale) const {
  std::set<uint32_t> code_points;
  for (const Char& c : measure.chars) {
    if (!::utils::is_east_asia_ambiguous_width_codepoint(c.code_point) &&
        ::utils::matches_metric_sample_script(c.code_point, script) && source_glyph_advance(source, c.code_point, scale) > 0.0f) {
      code_points.insert(c.code_point);
    }
  }
  const float design = static_cast<float>(scale) / 100.0f;
  // With no letter to compare, the sampling scale itself is serialised: 90 gives a factor of 0.9.
  if (code_points.empty()) return FontAdjuster::serialize_docx_horizontal_scale(measure, design, scale);
  const TextSpan sample = sample_span(measure, code_points);
  // Stays zero when the sample has no positive font size, which leads to the projected sampling
  // scale below.
  float source_width = 0.0f;
  if (sample.style.font_size > 0.0f) {
    // The size extracted from the source takes precedence over the style's size when it is usable.
    const float size = font::is_positive_finite(measure.extracted_font_size) ? measure.extracted_font_size
                                                                              : measure.style.font_size;
    for (uint32_t cp : code_points) {
      const float advance = source_glyph_advance(source, cp, scale);
      if (font::is_positive_finite(advance)) source_width += advance;
    }
    // Applied once to the sum rather than per glyph: advances adding up to 36 at size 12 give 36 x
    // 12 / 72 = 6.
    source_width *= size / 72.0f;
  }
  const float word_width = FontAdjuster::predict_docx_target_run_widths(sample, face, GlyphWidthCharFilter::kAll, profile).width;
  if (!font::is_positive_finite(source_width) || !font::is_positive_finite(word_width)) return font::FontCompensationPolicy::project_serialized_scale(scale);
  return FontAdjuster::serialize_docx_horizontal_scale(sample, source_width / word_width, scale);
}

}  // namespace morvent::common
