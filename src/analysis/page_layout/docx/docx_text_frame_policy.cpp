/*
 * Works out how wide a Word text frame must be and where its rectangle sits, without changing the
 * text object. The width function measures the lines through a run predictor supplied by the
 * caller, and its result is in the points that the horizontal rectangle function accepts. Both
 * rectangle functions grow the object's rectangle to its largest font size, but the baseline one
 * prefers a frame rectangle that is already set and then moves it vertically.
 */
#include "analysis/page_layout/docx/docx_text_frame_policy.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "model/span_measures.h"
#include "model/text_geometry.h"

namespace morvent::core {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A tab-led run this close to a stop starts at the stop.
constexpr float kTabStopSnap = 0.501f;
// Room left after a run that starts at a tab stop.
constexpr float kTabStopSlack = 0.05f;

bool positive_finite(float value) { return value > 0.0f && std::isfinite(value); }

bool is_tab_led(const TextSpan& span) { return span.leading_tab != 0 || span.tab_count > 0; }

// The run's predicted width; the span's own width when the prediction is unusable.
float run_width(const TextSpan& span, const DocxRunWidth& width) {
  const float w = width(span);
  // A predicted width of zero is kept as a real answer; negative, infinite or NaN predictions fall
  // through to the span's rectangle.
  if (w == 0.0f || positive_finite(w)) return w;
  return span.rect.valid() ? span.rect.width() : 0.0f;
}

// The largest font size of the spans (the design size where one is known).
std::optional<float> largest_font_size(const TextObject& text) {
  std::optional<float> largest;
  for (const TextLine& line : text.lines) {
    for (const TextSpan& span : line.spans) {
      const float size = span.extracted_font_size > 0.0f ? span.extracted_font_size : span.style.font_size;
      if (std::isfinite(size)) largest = std::max(largest.value_or(size), size);
    }
  }
  return largest;
}

bool is_upright_horizontal(const TextObject& text) {
  return std::fabs(text.rotation) < utils::kRotationTolerance && !text.lines.empty() && is_horizontal_docx_text(text);
}

bool is_frame_candidate(const TextObject& text) { return text.rect.valid() && is_upright_horizontal(text); }

// The object rectangle around its vertical centre at least as tall as its largest font size.
Rect grown_to_font_size(const TextObject& text) {
  Rect rect = text.rect;
  const auto size = largest_font_size(text);
  if (size && *size > rect.height()) {
    // Growth is split evenly above and below: a rectangle from 100 to 108 holding 12 pt text has
    // its centre at 104 and becomes 98 to 110.
    rect.top = (rect.top + rect.bottom) / 2.0f - *size / 2.0f;
    rect.bottom = rect.top + *size;
  }
  return rect;
}

// An exact-spaced frame holds all its lines.
void apply_minimum_height(const TextObject& text, Rect& rect) {
  if (text.line_spacing_type != TextLineSpacingType::kExact || !positive_finite(text.line_spacing)) return;
  if (text.lines.empty()) return;
  // Only the bottom moves, so a top placed for the baseline stays put; three lines at an exact 14
  // pt need 42 pt below it.
  rect.bottom = std::max(rect.bottom, rect.top + text.line_spacing * static_cast<float>(text.lines.size()));
}

}  // namespace

bool is_horizontal_docx_text(const TextObject& text) {
  const bool any_spans = std::any_of(text.lines.begin(), text.lines.end(), [](const TextLine& l) { return !l.spans.empty(); });
  return any_spans && !nimbel::common::text_geometry::holds_mostly_vertical_lines(text.lines);
}

const float* nearest_docx_tab_stop(const TextObject& text, float x) {
  const auto& stops = text.tab_stops;
  if (stops.empty()) return nullptr;
  auto next = stops.lower_bound(x);
  if (next == stops.end()) return &*std::prev(next);
  if (next != stops.begin()) {
    const auto before = std::prev(next);
    // With stops at 36 and 72, x = 50 gives 36, while x = 54 is equally far from both and gives
    // 72. The pointer refers into the text's own stop set, so it must not outlive that element.
    if (x - *before < *next - x) return &*before;
  }
  return &*next;
}

float resolve_docx_text_frame_required_width_after_font_metrics(const TextObject& text, const DocxRunWidth& width) {
  if (!text.rect.valid() || !width || text.lines.empty()) return 0.0f;
  float required = 0.0f;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const TextLine& line = text.lines[i];
    const float offset = i == 0 ? text.first_line_indent : text.hanging_indent;
    // A negative indent counts as zero, so it never shortens the summed width of the line.
    float flow = offset > 0.0f ? offset : 0.0f;
    float far = 0.0f;
    for (const TextSpan& span : line.spans) {
      const float w = run_width(span, width);
      if (span.rect.valid() && w > 0.0f) {
        float x = std::max(0.0f, span.rect.left - text.rect.left);
        float slack = 0.0f;
        if (is_tab_led(span)) {
          const float* stop = nearest_docx_tab_stop(text, x);
          // A tab-led run at 71.7 with a stop at 72 is measured from the stop: a width of 30 then
          // reaches 72 + 30 + 0.05 = 102.05.
          if (stop != nullptr && std::fabs(*stop - x) <= kTabStopSnap) {
            x = *stop;
            slack = kTabStopSlack;
          }
        }
        far = std::max(far, x + w + slack);
      }
      // Runs without a valid rectangle have no position to measure from, so they count only
      // through this sum.
      flow += w;
    }
    const float right = line.rect.valid() ? std::max(0.0f, line.rect.right - text.rect.left) : 0.0f;
    required = std::max({required, far, flow, right});
  }
  return required;
}

Rect resolve_docx_horizontal_text_frame_rect_after_font_metrics(const TextObject& text, float width) {
  if (!is_frame_candidate(text)) return {};
  Rect rect = grown_to_font_size(text);
  if (std::isfinite(width) && width > rect.width()) {
    // Rounding up keeps the frame from ending narrower than requested: 100.01 pt is 2000.2 twips,
    // which becomes 2001 twips or 100.05 pt. The left edge stays fixed.
    rect.right = static_cast<float>(std::ceil(static_cast<double>(width) * 20.0) / 20.0) + rect.left;
  }
  return rect;
}

Rect resolve_docx_baseline_aligned_horizontal_text_frame_rect_after_font_metrics(const TextObject& text) {
  Rect rect;
  if (text.frame_rect.valid()) {
    rect = text.frame_rect;
  } else if (is_frame_candidate(text)) {
    rect = grown_to_font_size(text);
    rect.right = std::max(rect.right, rect.left);
  }
  // A preset frame rectangle can belong to rotated or vertical text; that text, like text with
  // OCR-keyed spans, keeps its rectangle without the baseline shift or the minimum height.
  if (!rect.valid() || !is_upright_horizontal(text) || has_ocr_keyed_span(text)) return rect;
  float baseline = 0.0f;
  int64_t offset = 0;
  if (resolve_visible_line_baseline(text.lines.front(), baseline) && resolve_first_word_baseline_offset_twips(text, offset)) {
    // The offset is in twips: a baseline at 120 with an offset of 220 puts the top at 120 - 11 =
    // 109, and the height is carried over.
    const float top = baseline - static_cast<float>(offset) / 20.0f;
    if (std::isfinite(top)) {
      const float height = rect.height();
      rect.top = top;
      rect.bottom = top + height;
    }
  }
  // This also applies when no baseline could be resolved and the rectangle stayed where it was.
  apply_minimum_height(text, rect);
  return rect;
}

}  // namespace morvent::core
