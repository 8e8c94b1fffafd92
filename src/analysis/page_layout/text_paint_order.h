#pragma once

#include <functional>

#include "model/layout_objects.h"

namespace nimbel::common {
struct Page;
}  // namespace nimbel::common

namespace morvent::utils {

class TextPaintOrder {
 public:
  // Calls `visit` on every text object inside the page object: a text payload; a list's body,
  // markers, items and item groups; a contents heading and entries; a table's caption and cells.
  static void for_each_text_object(nimbel::common::PageObject& object,
                                   const std::function<void(nimbel::common::TextObject&)>& visit);
  // The same over every laid-out object of the page: header, section columns and the sections'
  // flow objects, floating blocks, objects outside sections, footer.
  static void for_each_page_text_object(nimbel::common::Page& page,
                                        const std::function<void(nimbel::common::TextObject&)>& visit);
  // Recomputes the source paint-order range of every text object inside the page object.
  static void capture_page_object_text_source_paint_order(nimbel::common::PageObject& object);
};

}  // namespace morvent::utils
