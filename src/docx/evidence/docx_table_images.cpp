#include "docx/evidence/docx_table_images.h"

#include <algorithm>
#include <vector>

namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;

constexpr float kMinimumImageSide = 7.0f;  // points; smaller images are marks, not pictures

bool large_enough(const Rect& r) { return std::min(r.width(), r.height()) > kMinimumImageSide; }

bool touches_any(const std::vector<TextObject>& texts, const Rect& r) {
  return std::any_of(texts.begin(), texts.end(), [&](const TextObject& text) { return text.rect.intersect(r, 0.0f); });
}

// Inside the cell grown by 10 pt, the grown left and top kept on the page.
bool inside_grown_cell(const Rect& image, const Rect& cell) {
  constexpr float kGrowth = 10.0f;
  const float left = std::max(cell.left - kGrowth, 0.0f);
  const float top = std::max(cell.top - kGrowth, 0.0f);
  const float right = cell.right + kGrowth;
  const float bottom = cell.bottom + kGrowth;
  const auto within = [](float v, float low, float high) { return low <= v && v <= high; };
  return within(image.left, left, right) && within(image.right, left, right) && within(image.top, top, bottom) &&
         within(image.bottom, top, bottom);
}

}  // namespace

bool should_emit_docx_table_image_in_cell(const TableObject& table, const ImageObject& image, std::size_t cell) {
  constexpr float kMaximumTableShare = 0.7f;
  if (cell >= table.table_cells.size() || cell >= table.cell_texts.size()) return false;
  const Rect& r = image.rect;
  if (!large_enough(r)) return false;
  if (r.width() * r.height() >= kMaximumTableShare * table.rect.width() * table.rect.height()) return false;
  if (!inside_grown_cell(r, table.table_cells[cell].second)) return false;
  return !touches_any(table.cell_texts[cell], r);
}

bool docx_table_image_needs_residual_emission(const TableObject& table, const ImageObject& image) {
  if (!image.rect.valid() || !table.rect.valid() || !large_enough(image.rect)) return false;
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    if (should_emit_docx_table_image_in_cell(table, image, i)) return false;
  }
  return true;
}

bool docx_table_rect_touches_cell_text(const TableObject& table, const Rect& rect) {
  return std::any_of(table.cell_texts.begin(), table.cell_texts.end(),
                     [&](const auto& texts) { return touches_any(texts, rect); });
}

nimbel::common::ImageWrapType decide_residual_table_image_wrap(const TableObject& table, const ImageObject& image) {
  using nimbel::common::ImageWrapType;
  if (table.cell_texts.empty()) return ImageWrapType::kInFrontOfText;
  return docx_table_rect_touches_cell_text(table, image.rect) ? ImageWrapType::kBehindText : ImageWrapType::kInFrontOfText;
}

std::optional<nimbel::common::ImageWrapType> docx_unwrapped_table_image_wrap(const TableObject& table,
                                                                             const ImageObject& image) {
  if (docx_table_image_needs_residual_emission(table, image)) return decide_residual_table_image_wrap(table, image);
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    if (should_emit_docx_table_image_in_cell(table, image, i)) return nimbel::common::ImageWrapType::kInFrontOfText;
  }
  return std::nullopt;
}

}  // namespace morvent::conversion::docx
