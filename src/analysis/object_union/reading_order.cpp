/*
 * Orders page objects through order_by_bands, which gets the top edge, a same-line test against
 * the first object of a row, and the left edge.
 */
#include "analysis/object_union/reading_order.h"

#include <cmath>
#include <limits>

#include "analysis/lines/band_order.h"
#include "model/line_geometry.h"

namespace morvent::core {
namespace {

// NaN compares false with every number, so it would look equivalent to unequal keys; infinity
// compares normally.
float total_key(float value) { return std::isnan(value) ? std::numeric_limits<float>::infinity() : value; }

}  // namespace

void sort_page_objects_in_reading_order(std::vector<nimbel::common::PageObject>& objects) {
  using nimbel::common::PageObject;
  utils::order_by_bands(
      objects, [](const PageObject& o) { return total_key(o.rect.top); },
      [](const PageObject& first, const PageObject& o) {
        return utils::LineGeometry::is_same_line(first.rect, o.rect, true);
      },
      [](const PageObject& o) { return total_key(o.rect.left); });
}

}  // namespace morvent::core
