/*
 * Goes through the spans once in list order, giving each OCR span a text key and comparing its box
 * with the boxes already kept under that key; a span that overlaps one of them is dropped. Spans
 * with an empty key skip the comparison and are kept. The survivors keep their relative order.
 */
#include "analysis/spans/ocr_span_duplicates.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

namespace morvent::utils {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;

bool is_separator(std::uint32_t code_point) {
  return code_point == 0 || code_point == '\t' || code_point == '\n' || code_point == '\r' ||
         code_point == ' ' || code_point == 0x3000;
}

// The code points of the span's visible characters; empty for a span that is not OCR text or
// has no valid box.
std::u32string duplicate_key(const TextSpan& span) {
  std::u32string key;
  const bool ocr = span.is_ocr || span.source_font != nullptr || span.source_line_id != 0;
  if (!ocr || !span.rect.valid()) return key;
  for (const nimbel::common::Char& c : span.chars) {
    if (!is_separator(c.code_point)) key.push_back(c.code_point);
  }
  return key;
}

bool overlap(const Rect& a, const Rect& b) {
  // Strict comparisons: boxes that merely share an edge do not overlap.
  return std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

}  // namespace

void OcrSpanDuplicates::remove_colocated_duplicate_ocr_spans(std::vector<TextSpan>& spans) {
  std::unordered_map<std::u32string, std::vector<Rect>> kept_boxes;
  std::vector<TextSpan> kept;
  for (TextSpan& span : spans) {
    const std::u32string key = duplicate_key(span);
    if (!key.empty()) {
      std::vector<Rect>& boxes = kept_boxes[key];
      const Rect& box = span.rect;
      if (std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) { return overlap(b, box); })) {
        continue;
      }
      // Only kept boxes are recorded, so overlaps do not chain: with equal text at x 0-10, 8-18
      // and 16-26 on one row, the second goes and the third stays.
      boxes.push_back(box);
    }
    kept.push_back(std::move(span));
  }
  spans = std::move(kept);
}

}  // namespace morvent::utils
