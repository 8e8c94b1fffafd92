/*
 * Adds up the height that lines of text need, one line at a time. Each span's style becomes a
 * cache key; on a miss the style's names are searched for a font file, its catalogue entry is
 * found and the line metrics are computed from it. A line takes the largest metrics among its
 * spans, or an estimate from the font size where a style has none. The page's resolver is the only
 * state kept between calls.
 */
#include "writers/spreadsheet/xlsx_visual_text_height.h"

#include <algorithm>
#include <cmath>

#include "font/font_data_base.h"
#include "font/font_adjuster.h"
#include "font/font_scanner.h"
#include "pdf/pdf_font.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::Style;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Catalogue metrics are in points; the sheet row measure is 4/3 of them, and the sum is
// divided by 1.5 at the end.
constexpr float kMetricScale = 4.0f / 3.0f;
constexpr float kRowDivisor = 1.5f;

// Has to contain each style field that style_face and resolve_metrics read, otherwise two
// different styles would share one entry. The size is written with six decimals.
std::string style_key(const Style& style) {
  return style.font_family + "|" + style.source_font_name + "|" + style.matched_font_name + "|" +
         std::to_string(static_cast<int>(style.bold)) + "|" +
         std::to_string(static_cast<int>(style.italic)) + "|" + std::to_string(style.font_size);
}

// The catalogue face of the first of the style's names that has one.
const nimbel::common::FontInfo* style_face(const Style& style) {
  for (const std::string* name :
       {&style.font_family, &style.source_font_name, &style.matched_font_name}) {
    if (name->empty()) continue;
    int face_index = 0;
    const std::string path = ::font::FontManager::get_system_font_path(
        ::font::FontAdjuster::normalize_font_name(*name), style.bold, style.italic, face_index,
        nullptr, nullptr);
    // A name without a font file, or whose file is not in the catalogue, passes the search on to
    // the next name.
    if (path.empty()) continue;
    const auto& faces = nimbel::font::FontDataBase::get_font_info();
    // One font file can hold several faces, so the path alone does not identify the entry; the
    // index has to match too.
    const auto face =
        std::find_if(faces.begin(), faces.end(), [&](const nimbel::common::FontInfo& f) {
          return f.path == path && f.face_index == face_index;
        });
    if (face != faces.end()) return &*face;
  }
  return nullptr;
}

std::optional<VisualFontLineMetrics> resolve_metrics(const Style& style) {
  const nimbel::common::FontInfo* face = style_face(style);
  float ascent = 0.0f;
  float descent = 0.0f;
  float gap = 0.0f;
  if (face == nullptr ||
      !base::FontScanner::resolve_font_line_metrics(*face, style.font_size, ascent, descent, gap)) {
    return std::nullopt;
  }
  const VisualFontLineMetrics metrics{ascent * kMetricScale, descent * kMetricScale,
                                      gap * kMetricScale};
  // An ascent of zero is rejected, since such a line would have no height, while descent and gap
  // may be zero. NaN and infinities are rejected as well, so they cannot spoil the sums.
  const bool usable = std::isfinite(metrics.ascent) && metrics.ascent > 0.0f &&
                      std::isfinite(metrics.descent) && metrics.descent >= 0.0f &&
                      std::isfinite(metrics.line_gap) && metrics.line_gap >= 0.0f;
  return usable ? std::optional(metrics) : std::nullopt;
}

// The returned reference stays valid when later styles are added, because an unordered_map does
// not move its elements on rehash. Failures are cached too, so an unmeasurable font is searched
// for once per resolver.
const std::optional<VisualFontLineMetrics>& metrics_of(VisualFontMetricsResolver& resolver,
                                                       const Style& style) {
  const std::string key = style_key(style);
  auto found = resolver.cache.find(key);
  if (found == resolver.cache.end())
    found = resolver.cache.emplace(key, resolve_metrics(style)).first;
  return found->second;
}

float line_height(VisualFontMetricsResolver& resolver, const TextLine& line) {
  float fallback = 0.0f;
  VisualFontLineMetrics most;
  for (const TextSpan& span : line.spans) {
    if (span.char_count <= 0 && span.text.empty()) continue;
    const std::optional<VisualFontLineMetrics>& metrics = metrics_of(resolver, span.style);
    if (metrics) {
      // The maxima are taken separately because the spans share a baseline: 16 + 4 beside 14 + 6
      // needs 16 + 6 = 22, more than either span alone.
      most.ascent = std::max(most.ascent, metrics->ascent);
      most.descent = std::max(most.descent, metrics->descent);
      most.line_gap = std::max(most.line_gap, metrics->line_gap);
    } else {
      const float size = span.style.font_size;
      // Size 10 gives 13.3 and 14.25, so the line counts at least 14.25, which is 9.5 after the
      // final division.
      fallback = std::max({fallback, size * kMetricScale, size * 0.95f * 1.5f});
    }
  }
  // False when no span had metrics, as the ascent is then still 0; the line's height is the
  // fallback alone, or 0 for a line without counted spans.
  const bool measured = std::isfinite(most.ascent) && most.ascent > 0.0f &&
                        std::isfinite(most.descent) && most.descent >= 0.0f &&
                        std::isfinite(most.line_gap) && most.line_gap >= 0.0f;
  return std::max(fallback, measured ? most.ascent + most.descent + most.line_gap : 0.0f);
}

}  // namespace

float VisualTextHeights::visual_text_minimum_height(
    VisualFontMetricsResolver& resolver, const std::vector<nimbel::common::TextObject>& texts) {
  float total = 0.0f;
  for (const nimbel::common::TextObject& text : texts) {
    for (const TextLine& line : text.lines) total += line_height(resolver, line);
  }
  return total / kRowDivisor;
}

}  // namespace morvent::conversion::xlsx
