/*
 * Measures how far the first line of a paragraph starts to the right or left of its body. Line
 * starts are collected, a short last line and unusable lines are dropped, and a baseline is
 * computed from the remaining body starts. With automatic selection, the kind of baseline depends
 * on the shape of the sample: its spread, outliers, clusters and run of smallest values. The
 * difference to the first line is reported only when it reaches min_indent.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/alignment/vel_align_utils.h"
#include "analysis/alignment/visible_glyph_rect.h"
#include "analysis/geometry/visible_glyphs.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;

constexpr int kMedian = 0;
constexpr int kMean = 1;
constexpr int kTrimmedMean = 2;
constexpr int kHistogramMode = 3;
constexpr int kMinimum = 4;
// Histogram bins are never narrower than this (points).
constexpr float kMinBinWidth = 0.5f;
// Trimmed means of up to this many values are plain means.
constexpr std::size_t kTrimMinValues = 4;
// A minimum baseline needs the other values to stay within this many leading values, or the
// median this share of min_indent above the smallest.
constexpr std::size_t kMinimumRestMax = 4;
constexpr float kMinimumMedianShare = 0.8f;
// Values this tightly packed (MAD in points) are averaged.
constexpr float kMeanMadMax = 0.5f;
// With at most this many body lines a clearly indented left or justified first line measures
// against the leftmost body line.
constexpr std::size_t kFewBodyLines = 2;

struct Bin {
  float start;
  int count;
  float sum;
};

// Values in their given order into bins of width w; a value joins the first bin that holds it.
std::vector<Bin> histogram(const std::vector<float>& values, float w) {
  // With w = 2 the values 10.5, 11 and 13.9 give a bin at 10 holding two with a sum of 21.5 and a
  // bin at 12 holding one.
  std::vector<Bin> bins;
  for (const float v : values) {
    const auto bin =
        std::find_if(bins.begin(), bins.end(), [v, w](const Bin& b) { return b.start <= v && v < b.start + w; });
    if (bin != bins.end()) {
      ++bin->count;
      bin->sum += v;
    } else {
      bins.push_back({std::floor(v / w) * w, 1, v});
    }
  }
  return bins;
}

float mean(const std::vector<float>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

float trimmed_mean(std::vector<float> values, float ratio) {
  const std::size_t n = values.size();
  if (n <= kTrimMinValues) return mean(values);
  sort_values(values);
  const auto k = static_cast<std::size_t>(static_cast<float>(n) * ratio);
  // Ten values at a ratio of 0.25 lose two at either end; a ratio that would drop them all trims
  // nothing.
  const std::size_t i = 2 * k < n ? k : 0;
  return mean({values.begin() + static_cast<std::ptrdiff_t>(i), values.end() - static_cast<std::ptrdiff_t>(i)});
}

bool is_native(const nimbel::common::TextObject& text) {
  for (const nimbel::common::TextLine& line : text.lines) {
    for (const nimbel::common::TextSpan& span : line.spans) {
      if (has_ocr_layout_provenance(span)) return false;
    }
  }
  return true;
}

// Where a line starts: the pen x of its first visible glyph for native text, else the left of
// its visible glyphs.
float line_start(const nimbel::common::TextLine& line, const nimbel::common::Rect& visible, bool native) {
  float origin = 0.0f;
  // The pen position leaves out the side bearing, which differs from glyph to glyph and would make
  // aligned lines look uneven.
  if (native && VisibleGlyphs::get_first_visible_text_origin_x(line, &origin)) return origin;
  return visible.left;
}

// Whether the last line is so much shorter than the middle lines that it does not show where
// the body starts.
bool last_line_is_short(const std::vector<nimbel::common::Rect>& visible, const AlignSettings& s) {
  const std::size_t n = visible.size();
  // Three lines are the least that leave a middle line for front() to read.
  if (!s.indent_body_check || n < static_cast<std::size_t>(std::max(s.indent_body_min_lines, 0)) || n < 3) {
    return false;
  }
  std::vector<float> middle;
  for (std::size_t i = 1; i + 1 < n; ++i) middle.push_back(visible[i].width());
  const float m = VelAlignUtils::median_local(middle).value_or(middle.front());
  return m > 0.0f && visible.back().width() / m < s.indent_body_width_ratio;
}

}  // namespace

std::pair<float, float> VelAlignUtils::compute_indents(const nimbel::common::TextObject& text, AlignmentType alignment,
                                                       const AlignSettings& settings) {
  if (text.lines.size() < 2) return {0.0f, 0.0f};
  return compute_indents(text, get_visible_glyph_rects(text).lines, alignment, settings);
}

// The list of visible rectangles must hold one for each text line, in the same order, since both
// are read by the same index. The result is {first-line indent, hanging indent}, of which at most
// one is non-zero.
std::pair<float, float> VelAlignUtils::compute_indents(const nimbel::common::TextObject& text,
                                                       const std::vector<nimbel::common::Rect>& visible,
                                                       AlignmentType alignment, const AlignSettings& settings) {
  const std::size_t n = text.lines.size();
  if (n < 2) return {0.0f, 0.0f};
  const bool native = is_native(text);
  std::vector<float> starts;
  for (std::size_t i = 0; i < n; ++i) starts.push_back(line_start(text.lines[i], visible[i], native));
  const std::size_t body_end = last_line_is_short(visible, settings) ? n - 1 : n;
  std::vector<float> sample;
  for (std::size_t i = 1; i < body_end; ++i) {
    // A line whose visible glyphs end left of its start has no usable extent and would distort the
    // baseline.
    if (visible[i].right >= starts[i]) sample.push_back(starts[i]);
  }
  if (sample.empty()) return {0.0f, 0.0f};

  AlignSettings chosen = settings;
  if (settings.indent_auto_method) {
    chosen.indent_baseline_method = select_indent_baseline_method_local(sample, settings);
    const bool flowing = alignment == AlignmentType::kLeft || alignment == AlignmentType::kJustify;
    // A first line at 40 over body lines at 10 and 14 clears both, so the indent is measured from
    // 10 and gives 30, where the mean would give 28.
    if (sample.size() <= kFewBodyLines && flowing &&
        starts.front() - *std::max_element(sample.begin(), sample.end()) >= settings.min_indent) {
      chosen.indent_baseline_method = kMinimum;
    }
  }
  const float d = starts.front() - compute_indent_baseline_local(sample, chosen);
  if (std::fabs(d) < settings.min_indent) return {0.0f, 0.0f};
  // A first line left of the body gives a negative d, returned as a positive amount in the second
  // place.
  return d > 0.0f ? std::pair{d, 0.0f} : std::pair{0.0f, -d};
}

int VelAlignUtils::select_indent_baseline_method_local(const std::vector<float>& sample, const AlignSettings& s) {
  const std::size_t n = sample.size();
  if (n == 0) return kMedian;
  if (!s.indent_auto_method) return s.indent_baseline_method;
  if (n < 3) return kMean;
  std::vector<float> sorted = sample;
  sort_values(sorted);
  if (s.indent_mean_spread >= sorted.back() - sorted.front()) return kMean;

  const float m = median_local(sorted).value_or(sorted.front());
  const float mad = mad_local(sorted, m);
  // With a MAD of 0 the limit would be 0 too and the least deviation would count, so no outliers
  // are reported.
  const auto outliers = mad > 0.0f
                            ? std::count_if(sorted.begin(), sorted.end(),
                                            [&](float v) { return std::fabs(v - m) > s.indent_outlier_factor * mad; })
                            : 0;
  const float nf = static_cast<float>(n);
  const float outlier_share = static_cast<float>(outliers) / nf;

  // The bin width has to match the one used for the baseline, or the mode chosen here would be
  // taken from different bins.
  const std::vector<Bin> bins = histogram(sorted, std::max(kMinBinWidth, s.indent_bin_width));
  int top = 0;
  int second = 0;
  for (const Bin& b : bins) {
    if (b.count > top) {
      second = top;
      top = b.count;
    } else if (b.count > second) {
      second = b.count;
    }
  }
  // Counts the sorted values within the tolerance of the smallest, itself included: 10, 10.5, 11
  // and 30 at a tolerance of 2 give 3.
  std::size_t run = 1;
  while (run < n && sorted[run] - sorted.front() <= s.indent_min_run_tol) ++run;

  if (bins.size() >= 2 && static_cast<float>(top) / nf >= s.indent_peak_share &&
      static_cast<float>(second) / nf >= s.indent_second_peak_share) {
    return kHistogramMode;
  }
  // Many outliers call for the median; a moderate share is trimmed away instead, if there are
  // enough lines.
  if (outlier_share > s.indent_median_outlier_share) return kMedian;
  if (outlier_share >= s.indent_trim_outlier_share &&
      n >= static_cast<std::size_t>(std::max(s.indent_trim_min_lines, 0))) {
    return kTrimmedMean;
  }
  // Eight values with a run of five leave three, below kMinimumRestMax, so the minimum is chosen
  // if 0.625 reaches the required share.
  if (static_cast<float>(run) / nf >= s.indent_min_run_share &&
      (n - run < kMinimumRestMax || m - sorted.front() > kMinimumMedianShare * s.min_indent)) {
    return kMinimum;
  }
  if (mad > 0.0f && mad < kMeanMadMax) return kMean;
  return kMedian;
}

float VelAlignUtils::compute_indent_baseline_local(const std::vector<float>& sample, const AlignSettings& s) {
  if (sample.empty()) return 0.0f;
  switch (s.indent_baseline_method) {
    case kMedian:
      return median_local(sample).value_or(sample.front());
    case kMean:
      return mean(sample);
    case kTrimmedMean:
      return trimmed_mean(sample, s.indent_trim_ratio);
    case kHistogramMode: {
      const std::vector<Bin> bins = histogram(sample, std::max(kMinBinWidth, s.indent_bin_width));
      const auto best =
          std::max_element(bins.begin(), bins.end(), [](const Bin& a, const Bin& b) { return a.count < b.count; });
      // The mean of the fullest bin, not its edge. On a tie max_element returns the first of the
      // equals, so the bin met first in line order wins.
      return best->sum / static_cast<float>(best->count);
    }
    case kMinimum:
      return *std::min_element(sample.begin(), sample.end());
    default:
      return sample.front();
  }
}

}  // namespace morvent::utils
