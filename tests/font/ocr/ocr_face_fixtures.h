#pragma once

#include <string>

#include "font/font_info.h"
#include "font/font_names.h"
#include "font/ocr/ocr_text_target.h"
#include "model/page.h"
#include "model/page_object.h"
#include "model/text_model.h"
#include "model/utf8.h"

// Hand-made faces and OCR lines for the OCR size passes: a face with no file whose metrics are
// given, and lines of one span per word with a box per character.
namespace font::testing {

// The targets the OCR size passes are asked for: a searchable PDF's invisible text, a DOCX
// document, and a format laid out in its own flow (HTML, text).
inline constexpr OcrTextTarget kInvisibleTextLayer{true, false};
inline constexpr OcrTextTarget kWordProcessor{false, true};
inline constexpr OcrTextTarget kFlowingText{};

// A catalogue face of `family` (no file behind it) with the given line height at 72 pt and, for
// every code point of `glyphs`, the advance, ink top and ink bottom at 72 pt.
inline nimbel::common::FontInfo metric_face(const std::string& family, float ascent, float descent,
                                            const std::u32string& glyphs, float advance, float ink_top,
                                            float ink_bottom) {
  nimbel::common::FontInfo face;
  face.family = family;
  face.normalized_family = morvent::base::normalize_name(family);
  face.path = "/nonexistent/" + face.normalized_family + ".ttf";
  face.ascent_72 = ascent;
  face.descent_72 = descent;
  for (char32_t cp : glyphs) {
    nimbel::common::CharMetrics metrics;
    metrics.advance_72 = advance;
    metrics.ink_top_72 = ink_top;
    metrics.ink_bottom_72 = ink_bottom;
    metrics.ink_height_72 = ink_top - ink_bottom;
    face.char_metrics.insert_or_assign(static_cast<uint32_t>(cp), metrics);
  }
  return face;
}

// An OCR span of `text` whose characters share `box` width evenly, at `size`.
inline nimbel::common::TextSpan ocr_span(const std::u32string& text, const nimbel::common::Rect& box, float size,
                                         uint64_t source_line = 1) {
  nimbel::common::TextSpan span;
  span.is_ocr = true;
  span.source_line_id = source_line;
  span.style.font_size = size;
  span.rect = box;
  const float step = text.empty() ? 0.0f : (box.right - box.left) / static_cast<float>(text.size());
  float x = box.left;
  for (char32_t cp : text) {
    nimbel::common::Char c;
    c.code_point = static_cast<uint32_t>(cp);
    c.box = {x, box.top, x + step * 0.9f, box.bottom};
    c.origin = {x, box.bottom};
    span.chars.push_back(c);
    morvent::utils::utf8::append(span.text, cp);
    x += step;
  }
  span.char_count = static_cast<int32_t>(span.chars.size());
  return span;
}

inline nimbel::common::TextLine ocr_line(std::vector<nimbel::common::TextSpan> spans, const nimbel::common::Rect& box) {
  nimbel::common::TextLine line;
  line.rect = box;
  line.spans = std::move(spans);
  return line;
}

// A 612 pt page with one body paragraph: an OCR line of ten glyphs in a 12 pt box per size,
// from source line `first_source_line` on (0: no source lines).
inline nimbel::common::Page ocr_paragraph_page(const std::vector<float>& sizes, uint64_t first_source_line = 1) {
  nimbel::common::Page page;
  page.page_width = 612;
  page.page_height = 792;
  nimbel::common::PageObject object(nimbel::common::ObjectType::kParagraph, {72, 100, 372, 150}, 1.0f, 0);
  nimbel::common::TextObject& text = *object.get_text();
  text.rect = object.rect;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const float top = 100 + 14 * static_cast<float>(i);
    const nimbel::common::Rect box{72, top, 172, top + 12};
    const uint64_t source_line = first_source_line == 0 ? 0 : first_source_line + i;
    auto span = ocr_span(U"abcdefghij", box, sizes[i], source_line);
    span.style.matched_font_name = "bodyface";
    text.lines.push_back(ocr_line({span}, box));
  }
  page.objects.push_back(std::move(object));
  return page;
}

}  // namespace font::testing
