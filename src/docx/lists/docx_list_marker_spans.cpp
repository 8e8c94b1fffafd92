/*
 * Reduces list marker spans to chosen characters and readies them for measuring at natural width.
 * Both jobs work on whole spans and keep text and characters in step, and both clear the font
 * plan.
 */
#include "docx/lists/docx_list_marker_spans.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "analysis/lists/list_fonts.h"
#include "font/font_adjuster.h"
#include "model/layout_chars.h"
#include "model/span_text.h"

namespace morvent::core {

namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

constexpr int32_t kNaturalScale = 100;

void encode_wingdings_bullets(TextSpan& span) {
  if (utils::NormalizeFontNameForList(span.style.font_family) != "wingdings") return;
  bool changed = false;
  for (Char& c : span.chars) {
    const std::uint32_t encoded = utils::EncodeWingdingsListBulletCodepoint(c.code_point);
    changed = changed || encoded != c.code_point;
    c.code_point = encoded;
  }
  // Code points were changed in place, so the text must be rebuilt to match; an untouched span
  // keeps its text.
  if (changed) utils::set_span_text(span);
}

}  // namespace

bool is_visible_marker_char(const Char& c) { return !utils::is_layout_whitespace(c.code_point); }

bool has_visible_marker_char(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), is_visible_marker_char);
}

TextSpan make_visible_marker_span(const TextSpan& span, std::vector<Char> chars) {
  TextSpan copy = span;
  copy.chars = std::move(chars);
  copy.char_count = static_cast<int32_t>(copy.chars.size());
  if (copy.chars.empty()) copy.text.clear();
  utils::set_span_text(copy);
  // Starts from an empty box, since the copied one may still cover characters left out, such as a
  // trailing tab.
  copy.rect = nimbel::common::Rect{};
  for (const Char& c : copy.chars) copy.rect.union_rect(c.box, false);
  copy.overlays.clear();
  copy.extracted_horizontal_scale = kNaturalScale;
  copy.extracted_font_size = copy.style.font_size;
  copy.font_plan = nimbel::common::ResolvedFontPlanSnapshot{};
  return copy;
}

TextSpan make_visible_marker_span(const TextSpan& span) {
  std::vector<Char> visible;
  std::copy_if(span.chars.begin(), span.chars.end(), std::back_inserter(visible), is_visible_marker_char);
  // The order of the characters is kept. A span of whitespace only gives a copy with no characters
  // and an empty box.
  return make_visible_marker_span(span, std::move(visible));
}

void prepare_docx_marker_measure_span(TextSpan& span) {
  font::FontAdjuster::apply_docx_horizontal_metrics(span, kNaturalScale, 0.0f, false);
  span.font_plan = nimbel::common::ResolvedFontPlanSnapshot{};
  // Runs on the family the span names at this moment, so a caller that changes the font must do so
  // beforehand.
  encode_wingdings_bullets(span);
}

}  // namespace morvent::core
