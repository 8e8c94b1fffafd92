#include "docx/line_fitting/docx_east_asian_widths.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "docx/line_fitting/docx_run_predicates.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "font/font_adjuster.h"
#include "font/positive_finite.h"
#include "font/script_slot_resolver.h"
#include "model/code_point_classes.h"
#include "model/style_font_names.h"

namespace morvent::common {
namespace {

using font::FontAdjuster;
using font::FontRendererProfile;
using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr const char* kEastAsiaHint = "eastAsia";
constexpr const char* kDefaultHint = "default";

bool is_visible(uint32_t cp) { return cp != 0 && cp != 0xFEFF && !is_layout_whitespace(cp); }

std::string& hint_of(TextSpan& span) { return span.style.further_font_names[2]; }
std::string& east_asia_font_of(TextSpan& span) { return nimbel::common::alternate_family_name(span.style, 0); }

// The source advance at 72 pt of character i: from its origin to the next glyph cluster's,
// else from the source font's metrics; 0 when neither is known.
float source_advance_72(const TextSpan& span, std::size_t i, const FontInfo& source) {
  const Char& c = span.chars[i];
  const float scale = span.extracted_horizontal_scale > 0 ? static_cast<float>(span.extracted_horizontal_scale) / 100.0f
                                                          : 1.0f;
  const float size = span.style.font_size;
  if (size > 0.0f && std::isfinite(c.origin.x)) {
    std::size_t j = i + 1;
    while (j < span.chars.size() && span.chars[j].char_group >= 0 && span.chars[j].char_group == c.char_group) ++j;
    if (j < span.chars.size() && span.chars[j].code_point != 0 && std::isfinite(span.chars[j].origin.x)) {
      const float d = span.chars[j].origin.x - c.origin.x;
      if (font::is_positive_finite(d)) {
        const float advance = d * 72.0f / (size * scale);
        if (advance > 0.0f) return advance;
      }
    }
  }
  const auto metrics = source.char_metrics.find(c.code_point);
  return metrics && font::is_positive_finite(metrics->advance_72) ? metrics->advance_72 : 0.0f;
}

// Drawn narrow: the Latin rendering is strictly closer to the source advance than the
// East-Asian one.
bool drawn_narrow(const TextSpan& span, std::size_t i, const FontInfo& face, const FontInfo& source) {
  const uint32_t cp = span.chars[i].code_point;
  if (!::utils::is_east_asia_ambiguous_width_codepoint(cp)) return false;
  const auto metrics = face.char_metrics.find(cp);
  if (!metrics) return false;
  const float advance = source_advance_72(span, i, source);
  if (!(advance > 0.0f)) return false;
  const bool cjk = FontAdjuster::is_cjk_designed_face(face);
  const float size = span.style.font_size;
  const float east_asian = FontAdjuster::advance_72_for_renderer(cp, *metrics, size, FontRendererProfile::kEastAsian, cjk, false);
  const float western = FontAdjuster::advance_72_for_renderer(cp, *metrics, size, FontRendererProfile::kWestern, cjk, false);
  return std::fabs(advance - east_asian) > std::fabs(advance - western);
}

// Which characters of the span are drawn narrow; none when the span is not examined.
std::vector<bool> narrow_characters(const TextSpan& span, bool mostly_fullwidth, const DocxSpanFaces& faces) {
  std::vector<bool> narrow;
  const bool examined = !span.chars.empty() && nimbel::common::font_hint(span.style).empty() &&
                        FontAdjuster::renderer_profile_for_docx_span(span, mostly_fullwidth) ==
                            FontRendererProfile::kEastAsian;
  if (!examined) return narrow;
  const FontInfo& face = faces.span_face_for_fitting(span);
  const FontInfo& source = faces.span_source_font(span);
  for (std::size_t i = 0; i < span.chars.size(); ++i) narrow.push_back(drawn_narrow(span, i, face, source));
  return narrow;
}

void split_span(const TextSpan& span, const std::vector<bool>& narrow, std::vector<TextSpan>& out) {
  for (std::size_t b = 0; b < narrow.size();) {
    std::size_t e = b + 1;
    while (e < narrow.size() && narrow[e] == narrow[b]) ++e;
    TextSpan slice = make_span_slice(span, static_cast<int>(b), static_cast<int>(e));
    if (narrow[b]) hint_of(slice) = kDefaultHint;
    FontAdjuster::invalidate_resolved_font_plan_metrics(slice);
    out.push_back(std::move(slice));
    b = e;
  }
}

}  // namespace

LineEastAsianWidths measure_line_east_asian_widths(const TextLine& line, bool docx) {
  LineEastAsianWidths result;
  int visible = 0;
  int fullwidth = 0;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (!is_visible(c.code_point)) continue;
      ++visible;
      if (!::utils::is_east_asia_fullwidth_codepoint(c.code_point)) continue;
      ++fullwidth;
      if (result.family.empty()) result.family = span.style.font_family;
    }
  }
  result.mostly_fullwidth = docx && visible >= 1 && 2 * fullwidth > visible;
  return result;
}

void split_narrow_ambiguous_width_characters(TextLine& line, bool mostly_fullwidth, const DocxSpanFaces& faces) {
  // Built once a span is split, from the spans before it: until then the spans stay in place.
  std::vector<TextSpan> spans;
  bool split_any = false;
  for (std::size_t index = 0; index < line.spans.size(); ++index) {
    TextSpan& span = line.spans[index];
    const std::vector<bool> narrow = narrow_characters(span, mostly_fullwidth, faces);
    const bool splits = std::find(narrow.begin(), narrow.end(), true) != narrow.end();
    if (splits && !split_any) {
      split_any = true;
      spans.reserve(line.spans.size());
      std::move(line.spans.begin(), line.spans.begin() + static_cast<std::ptrdiff_t>(index), std::back_inserter(spans));
    }
    if (splits) {
      split_span(span, narrow, spans);
    } else if (split_any) {
      spans.push_back(std::move(span));
    }
  }
  if (split_any) line.spans = std::move(spans);
}

void apply_east_asian_hint(TextSpan& span, const LineEastAsianWidths& line) {
  hint_of(span) = kEastAsiaHint;
  if (!line.family.empty() && east_asia_font_of(span).empty() &&
      font::ScriptSlotResolver::should_inherit_line_east_asia_font(span, span.style.font_family)) {
    east_asia_font_of(span) = line.family;
  }
}

}  // namespace morvent::common
