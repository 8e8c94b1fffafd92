#include "analysis/lines/page_object_order.h"

#include "analysis/lines/band_order.h"
#include "model/line_geometry.h"

namespace morvent::utils {

void PageObjectOrder::sort_pageobject(std::vector<nimbel::common::PageObject>& objects, bool horizontal) {
  using nimbel::common::PageObject;
  order_by_bands(
      objects, [horizontal](const PageObject& o) { return horizontal ? o.rect.top : -o.rect.left; },
      [horizontal](const PageObject& first, const PageObject& o) {
        return LineGeometry::is_same_line(first.rect, o.rect, horizontal);
      },
      [horizontal](const PageObject& o) { return horizontal ? o.rect.left : o.rect.top; });
}

void PageObjectOrder::sort_pageobject(std::vector<nimbel::common::PageObject>& objects, const UprightFrame& frame) {
  using nimbel::common::PageObject;
  order_by_bands(
      objects, [&frame](const PageObject& o) { return frame.to_upright(o.rect).top; },
      [&frame](const PageObject& first, const PageObject& o) {
        return LineGeometry::is_same_line(frame.to_upright(first.rect), frame.to_upright(o.rect), true);
      },
      [&frame](const PageObject& o) { return frame.to_upright(o.rect).left; });
}

}  // namespace morvent::utils
