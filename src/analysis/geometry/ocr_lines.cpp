/*
 * Tells whether a line's text comes from OCR alone, in one pass that stops at the first run
 * without OCR provenance holding a non-blank character.
 */
#include "analysis/geometry/ocr_lines.h"

#include <algorithm>
#include <cstdint>

#include "model/span_measures.h"

namespace morvent::utils {
namespace {

bool is_blank(std::uint32_t cp) {
  return cp == 0 || cp == 9 || cp == 10 || cp == 13 || cp == 32 || cp == 0xA0 || cp == 0x200B || cp == 0x3000;
}

}  // namespace

bool is_ocr_only_line(const nimbel::common::TextLine& line) {
  bool has_ocr = false;
  for (const auto& span : line.spans) {
    if (has_ocr_layout_provenance(span)) {
      has_ocr = true;
    } else if (!std::all_of(span.chars.begin(), span.chars.end(), [](const auto& c) { return is_blank(c.code_point); })) {
      return false;
    }
  }
  // Still false for a line without runs or with blank non-OCR runs only.
  return has_ocr;
}

}  // namespace morvent::utils
