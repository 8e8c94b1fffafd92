#include <cmath>

#include "analysis/layout/pdf_layout.h"
#include "analysis/lines/band_order.h"
#include "model/rotation_tolerance.h"
#include "pdf/paths/pdf_path_algorithm.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

bool is_layout_span(const TextSpan& span) {
  return span.rect.valid() && span.orientation == nimbel::common::Orientation::kHorizontal &&
         std::fabs(span.rotation) <= nimbel::common::kRotationTolerance;
}

bool overlaps_vertically(const Rect& a, const Rect& b) {
  return std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 0.0f && a.height() > 0.0f && b.height() > 0.0f;
}

}  // namespace

std::vector<Rect> PDFLayout::compose_lines_without_ai(const std::vector<TextSpan>& spans) {
  std::vector<Rect> lines;
  for (const TextSpan& span : spans) {
    if (is_layout_span(span)) lines.push_back(span.rect);
  }
  // Rows (boxes overlapping the row's first box vertically) top to bottom, left to right within
  // a row: a strict weak ordering where pairwise overlap is not transitive.
  utils::order_by_bands(
      lines, [](const Rect& r) { return r.top; }, overlaps_vertically, [](const Rect& r) { return r.left; });
  return lines;
}

std::vector<Object> PDFLayout::compose_paragraph_without_ai(const nimbel::common::Page& page) {
  std::vector<Object> paragraphs;
  if (page.spans.empty()) return paragraphs;
  for (const Rect& rect : decompose_text_object_area(compose_lines_without_ai(page.spans), false)) {
    paragraphs.emplace_back(ObjectType::kParagraph, rect, 1.0f, -1);
  }
  return paragraphs;
}

std::vector<Object> PDFLayout::compose_table_without_ai(std::vector<nimbel::common::PathObject>& line_paths) {
  std::vector<Object> tables;
  if (line_paths.empty()) return tables;
  for (const auto& group : base::PDFPathAlgorithm::find_table_borders(line_paths)) {
    if (group.paths.empty()) continue;
    Rect box = group.paths.front().bbox;
    for (const auto& path : group.paths) {
      box = {std::min(box.left, path.bbox.left), std::min(box.top, path.bbox.top),
             std::max(box.right, path.bbox.right), std::max(box.bottom, path.bbox.bottom)};
    }
    tables.emplace_back(ObjectType::kStandardTable, box, 1.0f, -1);
  }
  return tables;
}

}  // namespace morvent::core
