/*
 * Groups identified visible glyphs of all spans into visual rows, whatever span they came from.
 * Each glyph gets a y position, the glyphs are sorted by it, and each one joins the last row or
 * opens a new one. The rows hold pointers into the spans, so the spans must stay unchanged while
 * the rows are in use.
 */
#include "analysis/rows/source_flow_char_rows.h"

#include <algorithm>
#include <cmath>

#include "analysis/rows/source_flow_row_tests.h"
#include "analysis/rows/visual_row_split.h"
#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// Least gap two glyphs may keep and still be adjacent, in points.
constexpr float kMinAdjacentGap = 5.0f;

// OCR spans and glyphs with a non-finite pen y fall back to the box centre and are marked as
// having no baseline.
SourceFlowPositionedChar position(const TextSpan& span, const Char& c) {
  if (span.is_ocr || !std::isfinite(c.origin.y)) {
    return {&c, (c.box.top + c.box.bottom) * 0.5f, false};
  }
  return {&c, c.origin.y, true};
}

void join_row(SourceFlowCharRow& row, const SourceFlowPositionedChar& pc) {
  const float height = pc.c->box.height();
  row.chars.push_back(pc.c);
  row.y_sum += pc.y;
  ++row.count;
  row.min_height = std::min(row.min_height, height);
  row.max_height = std::max(row.max_height, height);
  row.has_baseline = row.has_baseline || pc.has_baseline;
}

}  // namespace

bool source_flow_chars_are_visually_adjacent(const Char& a, const Char& b) {
  // The larger width sets the limit: widths 8 and 6 allow a gap of 8, while widths 3 and 4 fall
  // back to 5.
  if (a.box.right >= b.box.left) return true;
  return b.box.left - a.box.right <= std::max({kMinAdjacentGap, a.box.width(), b.box.width()});
}

bool source_flow_char_fits_row(const SourceFlowCharRow& row, const SourceFlowPositionedChar& pc) {
  if (row.count == 0) return true;
  const float height = std::max(pc.c->box.height(), 1.0f);
  const float mean = row.y_sum / static_cast<float>(row.count);
  // Two baselines are compared using the smaller height. If either side has only a centre, the
  // distance is checked against a tolerance from the larger height instead.
  if (row.has_baseline && pc.has_baseline) {
    return source_flow_baselines_share_row(mean, pc.y, std::min(height, row.min_height));
  }
  return visual_row_tolerance(std::max(height, row.max_height)) >= std::fabs(mean - pc.y);
}

std::vector<SourceFlowCharRow> build_source_flow_char_rows(const std::vector<TextSpan>& spans) {
  std::vector<SourceFlowPositionedChar> positioned;
  for (const TextSpan& span : spans) {
    for (const Char& c : span.chars) {
      if (is_meaningful_layout_char(c) && c.has_source_flow_identity()) {
        positioned.push_back(position(span, c));
      }
    }
  }
  // Sorting by y is what allows the loop below to test only the last row.
  std::sort(positioned.begin(), positioned.end(),
            [](const SourceFlowPositionedChar& a, const SourceFlowPositionedChar& b) {
              return a.y < b.y || (a.y == b.y && a.c->box.left < b.c->box.left);
            });
  std::vector<SourceFlowCharRow> rows;
  for (const SourceFlowPositionedChar& pc : positioned) {
    if (rows.empty() || !source_flow_char_fits_row(rows.back(), pc)) rows.emplace_back();
    join_row(rows.back(), pc);
  }
  for (SourceFlowCharRow& row : rows) {
    // Sorting by y left the glyphs of a row out of horizontal order, and callers that pair
    // neighbours need them left to right.
    std::stable_sort(row.chars.begin(), row.chars.end(),
                     [](const Char* a, const Char* b) { return a->box.left < b->box.left; });
  }
  return rows;
}

}  // namespace morvent::utils
