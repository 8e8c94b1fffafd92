/*
 * Prepares span text for Word by filtering control characters, and answers small questions about a
 * span's origin, advance and content.
 */
#include "docx/maker/docx_span_text.h"

#include <algorithm>
#include <string_view>

#include "model/utf8.h"

namespace morvent::conversion::docx {

namespace {

bool is_dropped_control(char32_t cp) { return cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r'; }

}  // namespace

std::string docx_export_text(std::string_view text) {
  // Scanning bytes is enough: in UTF-8 the bytes of multi-byte characters are 0x80 or above, so a
  // byte below 0x20 is a control character itself. Text without one is copied without decoding.
  const bool has_dropped = std::any_of(text.begin(), text.end(), [](char c) {
    return is_dropped_control(static_cast<unsigned char>(c));
  });
  if (!has_dropped) return std::string(text);
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = utils::utf8::decode_next(text, &pos);
    if (!is_dropped_control(cp)) utils::utf8::append(out, cp);
  }
  return out;
}

std::string get_span_text_for_docx_export(const nimbel::common::TextSpan& span) { return docx_export_text(span.text); }

bool is_ocr_span(const nimbel::common::TextSpan& span) {
  return span.is_ocr || span.source_font != nullptr || span.source_line_id != 0;
}

float plan_natural_advance(const nimbel::common::TextSpan& span) { return span.font_plan.mean_natural_advance; }

bool span_is_zero_width_space_only(const nimbel::common::TextSpan& span) {
  constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
  const std::string_view text = span.text;
  // U+200B takes three bytes, so a length of 6 may be two of them while 7 cannot match. Empty text
  // is refused here because the loop would accept it.
  if (text.empty() || text.size() % kZeroWidthSpace.size() != 0 || span.tabs_before() > 0) return false;
  for (std::size_t pos = 0; pos < text.size(); pos += kZeroWidthSpace.size()) {
    if (text.substr(pos, kZeroWidthSpace.size()) != kZeroWidthSpace) return false;
  }
  return true;
}

}  // namespace morvent::conversion::docx
