#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "model/geometry.h"
#include "model/ocr_ink_rects.h"

namespace font {

// Read-only view of the geometry the converter keeps per OCR source line, keyed by source-line
// id: ink box, ink extent across the line, reading direction, extent across the line of the
// union of its spans. A table the caller does not have is absent and answers nothing.
class OcrSourceLineTables {
 public:
  using ExtentTable = std::unordered_map<std::uint64_t, float>;
  using AxisTable = std::unordered_map<std::uint64_t, nimbel::common::Point>;

  OcrSourceLineTables() = default;
  OcrSourceLineTables(const morvent::utils::OcrInkRects* ink_rects, const ExtentTable* ink_normal_extents,
                      const AxisTable* axes, const ExtentTable* normal_extents)
      : ink_rects_(ink_rects), ink_normal_extents_(ink_normal_extents), axes_(axes), normal_extents_(normal_extents) {}

  std::optional<nimbel::common::Rect> ink_rect(std::uint64_t id) const { return find(ink_rects_, id); }
  std::optional<float> ink_normal_extent(std::uint64_t id) const { return find(ink_normal_extents_, id); }
  std::optional<nimbel::common::Point> axis(std::uint64_t id) const { return find(axes_, id); }
  std::optional<float> normal_extent(std::uint64_t id) const { return find(normal_extents_, id); }

 private:
  template <typename Table>
  static std::optional<typename Table::mapped_type> find(const Table* table, std::uint64_t id) {
    if (table == nullptr) return std::nullopt;
    const auto entry = table->find(id);
    if (entry == table->end()) return std::nullopt;
    return entry->second;
  }

  const morvent::utils::OcrInkRects* ink_rects_ = nullptr;
  const ExtentTable* ink_normal_extents_ = nullptr;
  const AxisTable* axes_ = nullptr;
  const ExtentTable* normal_extents_ = nullptr;
};

}  // namespace font
