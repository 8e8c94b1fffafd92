#include "analysis/page_layout/docx_paragraph_policies.h"

#include <algorithm>
#include <cmath>

#include "analysis/geometry/layout_chars.h"
#include "analysis/page_layout/docx_flow_units.h"
#include "analysis/page_layout/docx_line_metrics.h"

namespace morvent::core {
namespace {

using nimbel::common::TextLineSpacingType;

// The exact line height given to a paragraph with neither an exact value nor a measured
// line pitch.
constexpr float kFallbackExactPoints = 0.05f;

using utils::is_positive_finite;

float whole_twips(float points) {
  const auto twips = docx_twips(points);
  return twips && *twips > 0 ? static_cast<float>(static_cast<double>(*twips) / 20.0) : 0.0f;
}

// The source's distance from one line to the next: from the first line's top to the last
// one's, shared out; 0 without two valid lines.
float source_line_pitch(const nimbel::common::TextObject& text) {
  if (text.lines.size() < 2) return 0.0f;
  const auto& first = text.lines.front().rect;
  const auto& last = text.lines.back().rect;
  if (!first.valid() || !last.valid()) return 0.0f;
  return (last.top - first.top) / static_cast<float>(text.lines.size() - 1);
}

// The largest font size of the paragraph's runs; 0 without runs.
float largest_font_size(const nimbel::common::TextObject& text) {
  float largest = 0.0f;
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) largest = std::max(largest, span.style.font_size);
  }
  return largest;
}

}  // namespace

bool resolve_docx_word_line_box_extents(int32_t rule, int64_t ascent, int64_t descent, int64_t line,
                                        int64_t* above, int64_t* below) {
  int64_t total = 0;
  if (__builtin_add_overflow(ascent, descent, &total) || line <= 0 || ascent < 0 || descent < 0 || total == 0) {
    return false;
  }
  int64_t top = ascent;
  if (rule != static_cast<int32_t>(TextLineSpacingType::kMultiple)) {
    top = ascent + ((line - total) >> 1);
  } else if (line < total) {
    const long double scaled = static_cast<long double>(line) * ascent / total;
    top = std::clamp<int64_t>(std::llroundl(scaled), 0, line);
  }
  const int64_t bottom = line - top;
  if (top < 0 || bottom < 0) return false;
  *above = top;
  *below = bottom;
  return true;
}

void finalize_docx_paragraph_spacing(nimbel::common::TextObject& text) {
  text.space_before = whole_twips(text.space_before);
  text.space_after = whole_twips(text.space_after);
  const bool counts_lines = text.line_spacing_type == TextLineSpacingType::kMultiple ||
                            text.line_spacing_type == TextLineSpacingType::kAtLeast;
  if (counts_lines) {
    if (!is_positive_finite(text.line_spacing)) text.line_spacing = 1.0f;
    return;
  }
  text.line_spacing_type = TextLineSpacingType::kExact;
  if (is_positive_finite(text.line_spacing)) return;
  text.line_spacing = resolve_docx_unmeasured_exact_line_height(text);
}

float resolve_docx_unmeasured_exact_line_height(const nimbel::common::TextObject& text) {
  // Unmeasured text keeps its source's line pitch, or for one line the height the flow placed
  // it with, never less than its largest font size: a shorter exact line hides the glyphs.
  float pitch = source_line_pitch(text);
  if (!is_positive_finite(pitch)) pitch = resolve_docx_flow_line_height(&text);
  pitch = std::max(pitch, largest_font_size(text));
  return is_positive_finite(pitch) ? pitch : kFallbackExactPoints;
}

}  // namespace morvent::core
