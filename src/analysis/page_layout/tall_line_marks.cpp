#include <algorithm>
#include <cstddef>
#include <vector>

#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "analysis/page_layout/flow_text_split.h"
#include "model/line_geometry.h"

namespace morvent::core {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextLine;

// A visual line is tall when it exceeds the median height by more than half of it.
constexpr float kTallExcess = 0.5f;

struct VisualLine {
  std::size_t first_line = 0;
  std::size_t end_line = 0;  // exclusive
  Rect rect;
  float height = 0.0f;
};

// The OCR ink height of the line's source lines when the map knows them, else its glyph ink.
float line_height_of(const TextLine& line, const utils::OcrInkRects* ink) {
  if (ink != nullptr && !ink->empty()) {
    Rect united;
    for (const auto& span : line.spans) {
      if (span.source_line_id == 0) continue;
      const auto found = ink->find(span.source_line_id);
      if (found != ink->end() && found->second.valid()) united.union_rect(found->second, false);
    }
    if (united.valid()) return united.height();
  }
  return resolve_docx_visible_line_height(line);
}

// The lines grouped by row; empty when some line has no runs or no height.
std::vector<VisualLine> group_visual_lines(const std::vector<TextLine>& lines, const utils::OcrInkRects* ink) {
  std::vector<VisualLine> rows;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float height = line_height_of(lines[i], ink);
    if (height <= 0.0f || lines[i].spans.empty()) return {};
    if (!rows.empty() && utils::LineGeometry::is_same_line(rows.back().rect, lines[i].rect, true)) {
      rows.back().end_line = i + 1;
      rows.back().rect.union_rect(lines[i].rect, false);
      rows.back().height = std::max(rows.back().height, height);
    } else {
      rows.push_back({i, i + 1, lines[i].rect, height});
    }
  }
  return rows;
}

}  // namespace

LineMarks get_tall_line_marks(const std::vector<TextLine>& lines, const utils::OcrInkRects* ink) {
  LineMarks tall(lines.size(), 0);
  const std::vector<VisualLine> rows = group_visual_lines(lines, ink);
  if (rows.size() < 2) return tall;
  std::vector<float> heights;
  for (const VisualLine& row : rows) heights.push_back(row.height);
  std::sort(heights.begin(), heights.end());
  const float median = heights[(heights.size() - 1) / 2];
  if (median <= 0.0f) return tall;
  const auto is_tall = [median](const VisualLine& row) { return row.height - median > median * kTallExcess; };
  const auto tall_rows = std::count_if(rows.begin(), rows.end(), is_tall);
  if (tall_rows == 0 || tall_rows == static_cast<std::ptrdiff_t>(rows.size())) return tall;
  for (const VisualLine& row : rows) {
    if (!is_tall(row)) continue;
    std::fill(tall.begin() + static_cast<std::ptrdiff_t>(row.first_line),
              tall.begin() + static_cast<std::ptrdiff_t>(row.end_line), 1);
  }
  return tall;
}

}  // namespace morvent::core
