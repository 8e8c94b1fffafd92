#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/text_model.h"

namespace morvent::core {

// A column gap of OCR cell text made of authored spaces, before span `span` of line `line`.
struct AuthoredSpaceBoundary {
  std::size_t line = 0;
  std::size_t span = 0;
  float origin_x = 0.0f;    // origin of the span's first visible glyph
  float right_edge = 0.0f;  // right of the span's last visible glyph box
  float font_size = 0.0f;   // the larger of the two spans'
  bool starts_with_spaces = false;
  bool previous_ends_with_spaces = false;
};

// A column gap without spaces, before span `span` of line `line`.
struct CompactBoundary {
  std::size_t line = 0;
  std::size_t span = 0;
  float previous_right = 0.0f;
  float left = 0.0f;
  float font_size = 0.0f;  // the larger of the two spans'
};

struct CellTabBoundaries {
  std::vector<AuthoredSpaceBoundary> authored;
  std::vector<CompactBoundary> compact;
};

// Candidate column gaps in the OCR lines of a column of cells, and the span tests they rest on.
class CellTabGaps {
 public:
  CellTabGaps() = delete;

  // Any code point but 0, tab, line breaks and the three spaces.
  static bool is_visible_glyph(uint32_t code_point);
  static const nimbel::common::Char* first_visible_glyph(const nimbel::common::TextSpan& span);
  static const nimbel::common::Char* last_visible_glyph(const nimbel::common::TextSpan& span);
  // OCR text that may take a column tab: upright, horizontal, unmarked, without overlays.
  static bool is_plain_span(const nimbel::common::TextSpan& span);
  // More than two spans with visible glyphs, all plain, each starting right of the previous.
  static bool is_tab_line(const nimbel::common::TextLine& line);
  // Gaps of the lines whose `taking` entry is set.
  static CellTabBoundaries collect(const std::vector<nimbel::common::TextLine>& lines, const std::vector<bool>& taking);
};

}  // namespace morvent::core
