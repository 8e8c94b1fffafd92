/*
 * Recomputes the space before each list item so that, with Word's own line boxes added, its first
 * baseline falls where the source has it. Items are handled in order and in place, each against
 * the nearest earlier item that has lines; the first such item keeps its space. Pairs of
 * exact-spaced OCR items only lose leading from their existing space, while other pairs use
 * baseline distances and drop to a simpler estimate when these are unavailable. Line spacing must
 * be settled beforehand, because the pitches are derived from it.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/page_layout/docx/docx_column_flow.h"
#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_flow_units.h"
#include "analysis/page_layout/docx/docx_line_metrics.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::ListObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

bool usable(float value) { return std::isfinite(value) && value > 0.0f; }

bool is_exact_with_ocr_run(const TextObject& text) {
  if (text.line_spacing_type != nimbel::common::TextLineSpacingType::kExact) return false;
  return std::any_of(text.lines.begin(), text.lines.end(), [](const TextLine& line) {
    return std::any_of(line.spans.begin(), line.spans.end(), utils::has_ocr_layout_provenance);
  });
}

// Half of what Word's line pitch adds to the line's visual height.
float half_leading(const TextObject& text, const TextLine& line) {
  // A pitch of 16 over a visual height of 12 gives 2; a pitch below the visual height gives 0, so
  // tight lines never widen the gap.
  const float pitch = resolve_docx_flow_line_height(&text);
  const float visual = resolve_docx_flow_visual_height(line);
  return usable(pitch) && usable(visual) ? 0.5f * std::max(pitch - visual, 0.0f) : 0.0f;
}

// Exact-spaced OCR items: the space before loses the leading Word adds at both sides.
float ocr_space_before(const TextObject& previous, const TextObject& item) {
  const float before = item.space_before;
  if (!usable(before)) return 0.0f;
  // A space of 10 with half leadings of 2 and 1.5 becomes 6.5. Both items must have lines.
  return std::max(before - half_leading(previous, previous.lines.back()) - half_leading(item, item.lines.front()),
                  0.0f);
}

std::optional<int64_t> baseline_twips(const TextLine& line) {
  float y = 0.0f;
  if (!resolve_docx_source_line_baseline(line, &y)) return std::nullopt;
  return docx_twips(y);
}

const TextObject* marker_at(const ListObject& list, std::size_t index) {
  return index < list.marker_objects.size() ? &list.marker_objects[index] : nullptr;
}

// The source distance of the two baselines less the parts of Word's line boxes between them.
std::optional<float> baseline_space_before(const ListObject& list, std::size_t previous_index, std::size_t index) {
  const TextObject& previous = list.item_objects[previous_index];
  const TextObject& item = list.item_objects[index];
  const TextLine& above = previous.lines.back();
  const TextLine& below = item.lines.front();
  const auto upper = resolve_docx_line_box_leading(&previous, &above,
                                                   previous.lines.size() == 1 ? marker_at(list, previous_index) : nullptr);
  const auto lower = resolve_docx_line_box_leading(&item, &below, marker_at(list, index));
  if (!upper.valid || !lower.valid) return std::nullopt;
  const auto b1 = baseline_twips(above);
  const auto b2 = baseline_twips(below);
  // A baseline level with or above the previous one, as after a column change, gives no usable
  // distance.
  if (!b1 || !b2 || *b2 <= *b1) return std::nullopt;
  // Baselines 400 twips apart, with 60 below the upper one and 220 above the lower one taken by
  // the line boxes, leave 120 twips, or 6 points.
  return static_cast<float>(std::max<int64_t>((*b2 - *b1) - (lower.above + upper.below), 0)) / 20.0f;
}

float line_box_height(const TextLine& line) {
  if (line.rect.valid()) return line.rect.height();
  Rect box;
  for (const auto& span : line.spans) {
    if (span.rect.valid()) box.union_rect(span.rect, false);
  }
  return box.valid() ? box.height() : 0.0f;
}

// Without baselines: the space before loses what the Word line height adds to the first line.
float fallback_space_before(const TextObject& item) {
  const float pitch = resolve_docx_flow_line_height(&item);
  const float ink = line_box_height(item.lines.front());
  const float excess = usable(pitch) && usable(ink) ? std::max(pitch - ink, 0.0f) : 0.0f;
  return std::max(item.space_before - excess, 0.0f);
}

}  // namespace

void respace_docx_list_items(ListObject& list) {
  std::optional<std::size_t> previous;
  for (std::size_t i = 0; i < list.item_objects.size(); ++i) {
    TextObject& item = list.item_objects[i];
    // An item without lines is not recorded as previous either, so the next one is measured
    // against the last item that has text.
    if (item.lines.empty()) continue;
    if (previous) {
      const TextObject& before = list.item_objects[*previous];
      if (is_exact_with_ocr_run(before) && is_exact_with_ocr_run(item)) {
        item.space_before = ocr_space_before(before, item);
      } else {
        item.space_before = baseline_space_before(list, *previous, i).value_or(fallback_space_before(item));
      }
    }
    previous = i;
  }
}

}  // namespace morvent::core
