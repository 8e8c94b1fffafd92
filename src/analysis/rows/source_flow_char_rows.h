#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// A character with a source identity placed on its row: the pen y, or the glyph centre y
// when it has no baseline.
struct SourceFlowPositionedChar {
  const nimbel::common::Char* c = nullptr;
  float y = 0.0f;
  bool has_baseline = false;
};

struct SourceFlowCharRow {
  std::vector<const nimbel::common::Char*> chars;
  float y_sum = 0.0f;
  int count = 0;
  float min_height = 3.4028235e38f;
  float max_height = 0.0f;
  bool has_baseline = false;
};

// `a` (left of `b`) overlaps `b` or leaves a gap of at most max(5, either glyph width).
bool source_flow_chars_are_visually_adjacent(const nimbel::common::Char& a,
                                             const nimbel::common::Char& b);
bool source_flow_char_fits_row(const SourceFlowCharRow& row, const SourceFlowPositionedChar& pc);
// The visible characters with a source identity grouped into rows from the top, each row
// ordered by glyph left. Pointers refer into `spans`.
std::vector<SourceFlowCharRow> build_source_flow_char_rows(
    const std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::utils
