#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/geometry.h"

namespace veljson {

// The corners of a rectangle: left, top, right, top, right, bottom, left, bottom.
using Corners = std::array<float, 8>;

inline Corners corners_of(const nimbel::common::Rect& r) {
  return {r.left, r.top, r.right, r.top, r.right, r.bottom, r.left, r.bottom};
}

// One page's image in the metrics section.
struct MetricItem {
  std::int32_t page_id = 0;
  std::string image_id;
  std::int32_t page_image_width = 0;
  std::int32_t page_image_height = 0;
  std::int32_t angle = 0;  // 0, or 90 for a page whose text reads vertically
};

// One title or table-of-contents entry in the catalogue section.
struct TocItem {
  std::int32_t paragraph_id = 0;
  std::int32_t page_id = 0;
  Corners position{};
  std::string text;
  std::string type;
};

// An image as the result document describes it; `path` names its archive entry only when one
// was written.
struct ImageItem {
  std::int32_t height = 0;
  std::int32_t width = 0;
  nimbel::common::Rect rect;
  std::optional<std::string> path;
};

// One cell of a structured table record.
struct TableCell {
  std::int32_t row = 0;
  std::int32_t col = 0;
  std::int32_t row_span = 1;
  std::int32_t col_span = 1;
  std::string text;
  std::vector<ImageItem> images;
  std::int32_t page_id = 0;
  Corners position{};
};

// One record of the detail section.
struct DetailItem {
  std::int32_t paragraph_id = 0;
  std::int32_t page_id = 0;
  Corners position{};
  std::string text;
  std::string type;
  std::string image_url;
  bool is_image = false;
  bool is_table = false;
  std::vector<TableCell> cells;
};

}  // namespace veljson
