#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/object.h"
#include "model/page.h"

// Spans with real code points and layout objects for the object-union tests.
namespace morvent::testing {

// A span of the letters of `text` sharing its box evenly (a blank keeps its slot), font size
// `size` (the box height when 0).
inline nimbel::common::TextSpan word(const std::string& text, nimbel::common::Rect box, float size = 0.0f) {
  nimbel::common::TextSpan s;
  s.rect = box;
  s.style.font_size = size > 0.0f ? size : box.bottom - box.top;
  const float width = text.empty() ? 0.0f : (box.right - box.left) / static_cast<float>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    nimbel::common::Char c;
    c.code_point = static_cast<unsigned char>(text[i]);
    c.char_code = c.code_point;
    const float left = box.left + width * static_cast<float>(i);
    c.box = {left, box.top, left + width, box.bottom};
    c.origin = {left, box.bottom};
    c.ascent = (box.bottom - box.top) * 0.8f;
    c.descent = -(box.bottom - box.top) * 0.2f;
    s.chars.push_back(c);
  }
  s.text = text;
  s.char_count = static_cast<int32_t>(text.size());
  return s;
}

inline nimbel::common::Object layout(nimbel::common::ObjectType type, nimbel::common::Rect box) {
  return nimbel::common::Object(type, box, 0.9f, 0);
}

// The texts of every line of every page object and floating-block member, in list order.
inline std::vector<std::string> object_texts(const std::vector<nimbel::common::PageObject>& objects) {
  std::vector<std::string> texts;
  for (const nimbel::common::PageObject& object : objects) {
    const nimbel::common::TextObject* text = object.get_text();
    if (text == nullptr) continue;
    std::string joined;
    for (const nimbel::common::TextLine& line : text->lines) joined += (joined.empty() ? "" : "|") + line.get_text();
    texts.push_back(joined);
  }
  return texts;
}

}  // namespace morvent::testing
