#include "analysis/lines/superscript_marks.h"

#include <algorithm>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/lines/object_lines.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// A circled-number run is up to this many characters at most kCircledSizeRatio times the
// neighbour's size; other superscripts are at least kMinSizeRatio of it and smaller.
constexpr std::size_t kMaxCircledRun = 3;
constexpr float kCircledSizeRatio = 1.15f;
constexpr float kMinSizeRatio = 0.4f;
// The reference must rise above the line centre by more than this share of the line height.
constexpr float kRaiseShare = 0.2f;

bool is_quotation_mark(uint32_t cp) {
  return cp == 0x2018 || cp == 0x2019 || cp == 0x201C || cp == 0x201D || cp == 0x22 || cp == 0x27;
}

bool is_circled_number(uint32_t cp) {
  return (cp >= 0x2460 && cp <= 0x2473) || (cp >= 0x24F5 && cp <= 0x24FE) || (cp >= 0x2776 && cp <= 0x277F);
}

bool is_circled_separator(uint32_t cp) {
  return cp == '\t' || cp == ' ' || cp == ',' || cp == '.' || cp == ';' || cp == 0x3002 || cp == 0xFF0C ||
         cp == 0xFF1B;
}

// The centre y of the circled numbers (else of the span box) when the span is a circled run
// the neighbour size allows; NaN otherwise.
float circled_reference(const TextSpan& span, float neighbour) {
  const auto& chars = span.chars;
  if (chars.empty() || chars.size() > kMaxCircledRun || span.style.font_size > kCircledSizeRatio * neighbour) {
    return NAN;
  }
  std::vector<Char> circled;
  for (const Char& c : chars) {
    if (is_circled_number(c.code_point)) {
      circled.push_back(c);
    } else if (!is_circled_separator(c.code_point)) {
      return NAN;
    }
  }
  if (circled.empty()) return NAN;
  const Rect box = get_max_rect(circled, &Char::box);
  const Rect& ref = box.valid() ? box : span.rect;
  return (ref.top + ref.bottom) * 0.5f;
}

float reference_height(const TextSpan& span, float neighbour) {
  const float circled = circled_reference(span, neighbour);
  if (!std::isnan(circled)) return circled;
  const float t = span.style.font_size;
  return t >= kMinSizeRatio * neighbour && t < neighbour ? (span.rect.top + span.rect.bottom) * 0.5f : NAN;
}

}  // namespace

bool mark_superscript_span(nimbel::common::TextLine& line, std::size_t i, const Rect& line_box) {
  if (line.spans.size() < 2 || i >= line.spans.size()) return false;
  TextSpan& span = line.spans[i];
  if (span.chars.size() == 1 && is_quotation_mark(span.chars.front().code_point)) return false;
  const float neighbour = line.spans[i == 0 ? 1 : i - 1].style.font_size;
  const float reference = reference_height(span, neighbour);
  const float centre = (line_box.top + line_box.bottom) * 0.5f;
  if (std::isnan(reference) || !(reference < centre - kRaiseShare * line_box.height())) return false;
  span.style.superscript = true;
  span.style.font_size = neighbour;
  return true;
}

void normalize_superscript_font_metrics(nimbel::common::TextLine& line) {
  if (has_explicit_vertical_spans(line.spans) && !line.horizontal) return;
  for (std::size_t i = 0; i < line.spans.size(); ++i) mark_superscript_span(line, i, line.rect);
}

}  // namespace morvent::utils
