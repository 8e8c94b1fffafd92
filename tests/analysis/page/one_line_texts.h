#pragma once

#include <string>
#include <vector>

#include "../text_builders.h"
#include "model/page.h"
#include "model/span_text.h"

// Pages of one-line text objects for the same-line merge passes.
namespace morvent::testing {

// A span of `text` from `left` whose glyphs stand 5 points apart on the row top..top+12.
inline nimbel::common::TextSpan text_span(const std::string& text, float left, float top) {
  constexpr float kPitch = 5.0f;
  nimbel::common::TextSpan s = span({left, top, left + kPitch * static_cast<float>(text.size()), top + 12.0f}, 10.0f,
                                    static_cast<int>(text.size()));
  for (std::size_t i = 0; i < text.size(); ++i) s.chars[i].code_point = static_cast<unsigned char>(text[i]);
  utils::set_span_text(s);
  return s;
}

// A paragraph object of one line holding the spans.
inline nimbel::common::PageObject one_line_text(std::vector<nimbel::common::TextSpan> spans) {
  nimbel::common::Rect box;
  for (const auto& s : spans) box.union_rect(s.rect, false);
  nimbel::common::PageObject object(nimbel::common::ObjectType::kParagraph, box, 1.0f, 0);
  object.get_text()->rect = box;
  object.get_text()->lines.push_back(line(std::move(spans), box));
  return object;
}

inline nimbel::common::PageObject one_line_text(const std::string& text, float left, float top) {
  return one_line_text({text_span(text, left, top)});
}

// Per object its lines' runs, each behind "\t" per tab before it; "<picture>" for an image.
inline std::vector<std::string> object_texts(const nimbel::common::Page& page) {
  std::vector<std::string> texts;
  for (const auto& object : page.objects) {
    const auto* text = object.get_text();
    if (text == nullptr) {
      texts.emplace_back("<picture>");
      continue;
    }
    std::string runs;
    for (const auto& line : text->lines) {
      for (const auto& run : line.spans) runs += std::string(static_cast<std::size_t>(run.tab_count), '\t') + run.text;
    }
    texts.push_back(runs);
  }
  return texts;
}

}  // namespace morvent::testing
