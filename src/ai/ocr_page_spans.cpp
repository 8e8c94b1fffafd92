// A page's OCR spans after recognition: source-line ids and page points.
#include <unordered_map>

#include "ai/ocr_spans.h"

namespace morvent::utils {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Finishes a page's spans in place, in two independent steps: line keys become ids that carry the
// page number, and image pixels become page points. The first step rewrites spans and axis map
// together, since the map is looked up by the same ids. Scaling leaves the axes alone, as they
// hold directions.
Rect scaled(const Rect& rect, float scale) {
  return {rect.left * scale, rect.top * scale, rect.right * scale, rect.bottom * scale};
}

}  // namespace

void OcrSpans::assign_ocr_source_line_ids(std::vector<TextSpan>& spans, std::uint64_t page_number,
                                          AxisMap& axis_points) {
  std::unordered_map<std::uint64_t, std::uint64_t> ids;
  AxisMap rekeyed;
  std::uint64_t n = 1;
  for (TextSpan& span : spans) {
    if (!span.is_ocr && span.source_font == nullptr) continue;
    // The font field carries the key as a plain number, so it is converted back and never followed
    // as a pointer.
    const std::uint64_t key = span.source_line_id != 0
                                  ? span.source_line_id
                                  : static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(span.source_font));
    const auto known = key != 0 ? ids.find(key) : ids.end();
    if (known != ids.end()) {
      span.source_line_id = known->second;
      continue;
    }
    // The number fills the low 32 bits and starts at 1, so no id is 0 even on page 0. On page 3
    // the first id is 3 * 2^32 + 1 = 12884901889.
    const std::uint64_t id = (page_number << 32) | n++;
    if (key != 0) {
      ids.emplace(key, id);
      if (const auto axis = axis_points.find(key); axis != axis_points.end()) rekeyed[id] = axis->second;
    }
    span.source_line_id = id;
  }
  axis_points = std::move(rekeyed);
}

void OcrSpans::scale_ocr_spans(std::vector<TextSpan>& spans, float scale) {
  for (TextSpan& span : spans) {
    span.rect = scaled(span.rect, scale);
    // An invalid line box is kept as it is, so it still reads as not set.
    if (span.line_rect.valid()) span.line_rect = scaled(span.line_rect, scale);
    span.style.font_size *= scale;
    for (auto& c : span.chars) {
      c.origin = {c.origin.x * scale, c.origin.y * scale};
      c.box = scaled(c.box, scale);
    }
  }
}

}  // namespace morvent::utils
