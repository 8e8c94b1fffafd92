#pragma once

#include <algorithm>

#include "model/page_object.h"
#include "model/text_object.h"

namespace morvent::conversion::docx {

// What a band text object covers, points: its boxes and every glyph box; the bottom reaches at
// least to each span's line height.
inline nimbel::common::Rect band_text_extent(const nimbel::common::PageObject& object,
                                             const nimbel::common::TextObject& text) {
  const auto unite = [](const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
    return nimbel::common::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                                std::max(a.bottom, b.bottom)};
  };
  nimbel::common::Rect extent = unite(object.rect, text.rect);
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) {
      for (const auto& ch : span.chars) extent = unite(extent, ch.box);
      extent.bottom = std::max(extent.bottom, span.style.line_height);
    }
  }
  return extent;
}

}  // namespace morvent::conversion::docx
