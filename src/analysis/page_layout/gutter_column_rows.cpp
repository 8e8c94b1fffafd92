#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "analysis/merging/aligned_row_merge.h"
#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// A gap in the objects' horizontal coverage at least this wide separates two page columns.
constexpr float kMinGutterWidth = 4.0f;
// A column of running text holds a paragraph of at least this many lines.
constexpr std::size_t kParagraphLines = 3;

bool is_body_object(const PageObject& object) {
  return object.rect.valid() && object.type != ObjectType::kHeader && object.type != ObjectType::kFooter;
}

std::size_t line_count(const PageObject& object) {
  if (const auto* text = object.get_text()) return text->lines.size();
  std::size_t lines = 0;
  if (const auto* list = object.get_list()) {
    for (const auto& item : list->item_objects) lines += item.lines.size();
  }
  return lines;
}

bool holds_paragraph(const Rect& column, const std::vector<PageObject>& objects) {
  return std::any_of(objects.begin(), objects.end(), [&](const PageObject& object) {
    return line_count(object) >= kParagraphLines && object.rect.left >= column.left &&
           object.rect.right <= column.right;
  });
}

// The stretches of the body extent that no object's left-to-right span covers split it into
// columns; one column when there is no such stretch.
std::vector<Rect> coverage_columns(const std::vector<PageObject>& objects) {
  std::vector<std::pair<float, float>> spans;
  Rect extent;
  for (const PageObject& object : objects) {
    if (!is_body_object(object)) continue;
    spans.emplace_back(object.rect.left, object.rect.right);
    extent.union_rect(object.rect, false);
  }
  std::sort(spans.begin(), spans.end());
  std::vector<Rect> columns;
  float left = extent.left;
  float reach = extent.left;
  for (const auto& [start, end] : spans) {
    if (start - reach >= kMinGutterWidth) {
      columns.push_back({left, extent.top, reach, extent.bottom});
      left = start;
    }
    reach = std::max(reach, end);
  }
  if (!spans.empty()) columns.push_back({left, extent.top, extent.right, extent.bottom});
  return columns;
}

}  // namespace

std::vector<Rect> PageLayoutPasses::page_gutter_columns(const std::vector<PageObject>& objects) {
  std::vector<Rect> columns = coverage_columns(objects);
  columns.erase(std::remove_if(columns.begin(), columns.end(),
                               [&](const Rect& column) { return !holds_paragraph(column, objects); }),
                columns.end());
  if (columns.size() < 2) return {};
  return columns;
}

void PageLayoutPasses::merge_docx_aligned_rows_in_gutter_columns(Page& page) {
  const auto* segments = &page.paths.line_segments;
  for (const Rect& column : page_gutter_columns(page.objects)) {
    utils::AlignedRowMerge::merge_aligned_horizontal_text_rows_in_column(page.objects, column, segments,
                                                                         utils::AlignedRowFonts::kAnyFamily);
  }
}

}  // namespace morvent::core
