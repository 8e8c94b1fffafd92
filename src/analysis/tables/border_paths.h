#pragma once

#include <vector>

#include "analysis/spans/consumed_paths.h"
#include "model/geometry.h"
#include "model/path_records.h"
#include "model/table_object.h"

// Small shared pieces of the steps that turn page paths into table borders and backgrounds.
namespace morvent::core::table_borders {

// `box` grown by `margin` on every side; a left or top that falls below 0 is raised to 0.
inline nimbel::common::Rect grown_box(const nimbel::common::Rect& box, float margin) {
  nimbel::common::Rect grown{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
  if (grown.left < 0.0f) grown.left = 0.0f;
  if (grown.top < 0.0f) grown.top = 0.0f;
  return grown;
}

// All four edges of `inner` lie within `outer`, bounds included.
inline bool box_inside(const nimbel::common::Rect& inner, const nimbel::common::Rect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// Border colours match when every channel, alpha included, differs by at most 15.
inline bool border_colors_match(const nimbel::common::Color& a, const nimbel::common::Color& b) {
  constexpr int kTolerance = 15;
  const auto near = [](int x, int y) { return x - y <= kTolerance && y - x <= kTolerance; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

// The boxes of the logical cells, in cell order.
inline std::vector<nimbel::common::Rect> cell_boxes(const nimbel::common::TableObject& table) {
  std::vector<nimbel::common::Rect> boxes;
  boxes.reserve(table.table_cells.size());
  for (const auto& cell : table.table_cells) boxes.push_back(cell.second);
  return boxes;
}

// A cell's background is compared with a path colour as the table model does everywhere.
bool similar_to_background(const nimbel::common::Color& path_colour, const nimbel::common::Color& background);

}  // namespace morvent::core::table_borders
