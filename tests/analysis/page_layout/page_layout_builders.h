#pragma once

#include <string>
#include <vector>

#include "analysis/merging/merge_builders.h"
#include "model/page.h"

// Builders for the page layout driver tests: pages, one-line texts and images.
namespace morvent::testing {

inline nimbel::common::Page blank_page(float width, float height) {
  nimbel::common::Page page;
  page.page_width = width;
  page.page_height = height;
  return page;
}

// A one-line text object of glyphs `glyph_width` wide from `left`, `size` high from `top`.
inline nimbel::common::PageObject text_at(const std::u32string& text, float left, float top, float size,
                                          float glyph_width,
                                          nimbel::common::ObjectType type = nimbel::common::ObjectType::kParagraph) {
  return text_object({text_line(text, left, top, size, glyph_width)}, type);
}

// A text object of these lines, its box their union.
inline nimbel::common::TextObject text_block(std::vector<nimbel::common::TextLine> lines) {
  nimbel::common::TextObject text;
  text.lines = std::move(lines);
  for (const nimbel::common::TextLine& line : text.lines) text.rect.union_rect(line.rect, false);
  return text;
}

inline nimbel::common::PageObject image_at(const nimbel::common::Rect& box, nimbel::common::ImageWrapType wrap) {
  nimbel::common::PageObject object(nimbel::common::ObjectType::kFigure, box, 1.0f, -1);
  object.get_image()->rect = box;
  object.get_image()->wrap_type = wrap;
  return object;
}

}  // namespace morvent::testing
