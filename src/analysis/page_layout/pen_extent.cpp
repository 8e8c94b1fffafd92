#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "analysis/page_layout/margin_measures.h"

namespace morvent::core {

using nimbel::common::Char;
using nimbel::common::PageObject;
using nimbel::common::TextObject;

namespace {

using Extent = std::optional<std::pair<float, float>>;

// Left and right of the ink a glyph's pen covers.
std::pair<float, float> glyph_pen_span(const Char& c) {
  const float left = std::isfinite(c.origin.x) ? std::min(c.origin.x, c.box.left) : c.box.left;
  const float right = std::isfinite(c.char_value) ? std::max(c.box.right, c.char_value) : c.box.right;
  return {left, right};
}

void widen(Extent& extent, std::pair<float, float> span) {
  if (!extent) {
    extent = span;
    return;
  }
  extent->first = std::min(extent->first, span.first);
  extent->second = std::max(extent->second, span.second);
}

// Only upright horizontal lines of an upright paragraph count.
void add_paragraph(Extent& extent, const TextObject& text) {
  for (const auto& line : text.lines) {
    if (!line.horizontal || line.rotation != 0.0f) continue;
    for (const auto& span : line.spans) {
      if (span.orientation != nimbel::common::Orientation::kHorizontal) continue;
      for (const Char& c : span.chars) {
        if (c.box.valid()) widen(extent, glyph_pen_span(c));
      }
    }
  }
}

// The model keeps a paragraph's angle on its lines: a paragraph is upright when its first line
// is.
void add_upright_paragraph(Extent& extent, const TextObject& text) {
  if (text.lines.empty() || text.lines.front().rotation == 0.0f) add_paragraph(extent, text);
}

void add_list(Extent& extent, const nimbel::common::ListObject& list) {
  add_upright_paragraph(extent, list.body);
  for (const TextObject& marker : list.marker_objects) add_upright_paragraph(extent, marker);
  for (const TextObject& body : list.item_objects) add_upright_paragraph(extent, body);
  for (const auto& group : list.item_groups) {
    for (const TextObject& detached : group) add_upright_paragraph(extent, detached);
  }
}

void add_catalogue(Extent& extent, const nimbel::common::CatalogueObject& catalogue) {
  add_upright_paragraph(extent, catalogue.heading);
  for (const auto& entry : catalogue.entries) add_upright_paragraph(extent, entry.text);
}

}  // namespace

Extent docx_object_pen_extent(const PageObject& object) {
  Extent extent;
  if (const TextObject* text = object.get_text()) {
    add_upright_paragraph(extent, *text);
  } else if (const auto* list = object.get_list()) {
    add_list(extent, *list);
  } else if (const auto* catalogue = object.get_catalogue()) {
    add_catalogue(extent, *catalogue);
  }
  return extent;
}

}  // namespace morvent::core
