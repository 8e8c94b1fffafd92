#include "line_fitting_test_support.h"

#include <algorithm>
#include <cmath>

#include "docx/line_fitting/docx_run_predicates.h"
#include "font/font_adjuster.h"

namespace morvent::common::testing {

using font::FontCompensationPolicy;

namespace {

bool is_line_control(uint32_t cp) { return cp == 0 || cp == '\t' || cp == '\n' || cp == '\r'; }

bool is_fixed(const TextSpan& span) {
  return is_boundary_placeholder(span) || std::fabs(span.rotation) > 0.001f;
}

}  // namespace

TextSpan FakeLineFittingCore::make_span_slice(const TextSpan& span, int begin, int end) const {
  TextSpan slice = span;
  if (begin > 0) {
    slice.is_split_piece = false;
    slice.tab_count = 0;
    slice.clear_leading_tab();
  }
  slice.chars.clear();
  slice.text.clear();
  slice.rect = {};
  slice.overlays.clear();
  const int b = std::max(begin, 0);
  const int e = std::min(end, static_cast<int>(span.chars.size()));
  if (b < e) slice.chars.assign(span.chars.begin() + b, span.chars.begin() + e);
  if (b == 0 && e > 0) slice.overlays = span.overlays;
  for (const Char& c : slice.chars) slice.rect.union_rect(c.box, false);
  slice.char_count = static_cast<int32_t>(slice.chars.size());
  utils::set_span_text(slice);
  return slice;
}

bool FakeLineFittingCore::distribute_docx_non_space_twips(TextLine& line, int twips) const {
  font::DocxTrackingDistributionEvidence evidence;
  evidence.surplus_twips = twips;
  for (const TextSpan& span : line.spans) {
    const auto spacing = static_cast<int32_t>(FontCompensationPolicy::quantize_spacing_twips(span.style.char_spacing));
    for (const Char& c : span.chars) {
      const bool eligible = !is_fixed(span) && !is_line_control(c.code_point);
      evidence.characters.push_back({eligible, eligible && !is_space_character(c.code_point), spacing});
    }
  }
  const font::DocxTrackingDistributionResult result = FontCompensationPolicy::resolve_docx_tracking_distribution(evidence);
  if (std::none_of(result.adjusted.begin(), result.adjusted.end(), [](bool a) { return a; })) return false;
  distributed_twips.push_back(twips);
  std::vector<TextSpan> spans;
  std::size_t first = 0;
  for (const TextSpan& span : line.spans) {
    const std::size_t count = span.chars.size();
    bool changes = false;
    for (std::size_t k = 0; k < count; ++k) changes = changes || result.adjusted[first + k];
    if (is_fixed(span) || !changes) {
      spans.push_back(span);
      first += count;
      continue;
    }
    for (std::size_t b = 0; b < count;) {
      std::size_t e = b + 1;
      while (e < count && result.adjusted[first + e] == result.adjusted[first + b] &&
             result.spacing_twips[first + e] == result.spacing_twips[first + b]) {
        ++e;
      }
      TextSpan slice = make_span_slice(span, static_cast<int>(b), static_cast<int>(e));
      if (result.adjusted[first + b]) {
        font::FontAdjuster::apply_docx_character_spacing(
            slice, FontCompensationPolicy::spacing_points(result.spacing_twips[first + b]), false);
      }
      spans.push_back(std::move(slice));
      b = e;
    }
    first += count;
  }
  line.spans = std::move(spans);
  return true;
}

bool FakeLineFittingCore::is_docx_flow_metric_eligible_span(const TextSpan& span) const {
  return !span.chars.empty() && !span.is_ocr && !is_fixed(span) &&
         std::none_of(span.chars.begin(), span.chars.end(), [](const Char& c) { return is_line_control(c.code_point); });
}

bool FakeLineFittingCore::span_has_non_boundary_visible_text(const TextSpan& span) const {
  return std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) {
    return !is_line_control(c.code_point) && !is_layout_whitespace(c.code_point);
  });
}

}  // namespace morvent::common::testing
