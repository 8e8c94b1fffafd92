#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "model/page_object.h"
#include "model/string_utils.h"

// Builders for the text-object merge tests: lines of evenly spaced glyphs and one-object pages.
namespace morvent::testing {

// A horizontal line of one span: glyphs `width` wide from `left` on the row top..top + size.
inline nimbel::common::TextLine text_line(const std::u32string& text, float left, float top,
                                          float size, float width) {
  nimbel::common::TextSpan s = text_span(text, left, top, size, width);
  s.text = utils::StringUtils::wide_to_utf8(std::wstring(text.begin(), text.end()));
  const nimbel::common::Rect box = s.rect;
  return line({std::move(s)}, box);
}

// A vertical line of one span: `size` square glyphs stacked from `top` in the column at `left`.
inline nimbel::common::TextLine vertical_line(const std::u32string& text, float left, float top,
                                              float size) {
  nimbel::common::TextSpan s;
  s.style.font_size = size;
  s.orientation = nimbel::common::Orientation::kVertical;
  for (char32_t cp : text) {
    s.chars.push_back(glyph(static_cast<uint32_t>(cp), {left, top, left + size, top + size}));
    top += size;
  }
  s.rect = {left, s.chars.front().box.top, left + size, top};
  s.char_count = static_cast<int>(text.size());
  s.text = utils::StringUtils::wide_to_utf8(std::wstring(text.begin(), text.end()));
  const nimbel::common::Rect box = s.rect;
  return line({std::move(s)}, box, false);
}

// Gives every glyph of the line the source identity (id, order).
inline void set_source(nimbel::common::TextLine& l, uint32_t id, int32_t order) {
  for (nimbel::common::TextSpan& s : l.spans) {
    for (nimbel::common::Char& c : s.chars) {
      c.source_object_id = id;
      c.source_order = order;
    }
  }
}

// A page object of the given type holding a text object with these lines.
inline nimbel::common::PageObject text_object(
    std::vector<nimbel::common::TextLine> lines,
    nimbel::common::ObjectType type = nimbel::common::ObjectType::kParagraph, int32_t number = -1) {
  nimbel::common::Rect box;
  for (const nimbel::common::TextLine& l : lines) box.union_rect(l.rect, false);
  nimbel::common::PageObject object(type, box, 1.0f, number);
  auto text = std::make_unique<nimbel::common::TextObject>();
  text->type = type;
  text->rect = box;
  text->lines = std::move(lines);
  object.payload = std::move(text);
  return object;
}

}  // namespace morvent::testing
