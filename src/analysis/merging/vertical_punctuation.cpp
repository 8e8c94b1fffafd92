/*
 * Recognises an object whose whole text is one corner bracket and switches it to vertical setting.
 * Text is stripped of blanks first, so spacing around the bracket does not hide it, and the setter
 * repeats the test itself, so callers may pass it ordinary text.
 */
#include "analysis/merging/vertical_punctuation.h"

#include <algorithm>

#include "model/string_utils.h"

namespace morvent::utils {
namespace {

bool is_single_corner_quote(const std::wstring& text) {
  return text.size() == 1 && is_corner_quote_punctuation(text.front());
}

}  // namespace

std::string normalized_object_text(const nimbel::common::TextObject& text) {
  std::string result = text.get_text(false);
  std::erase_if(result, [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; });
  return result;
}

std::wstring normalized_object_wtext(const nimbel::common::TextObject& text) {
  std::wstring result = text.get_wtext(false);
  std::erase_if(result, [](wchar_t c) {
    return c == L'\t' || c == L'\n' || c == L'\r' || c == L' ' || c == 0x3000;
  });
  return result;
}

bool is_corner_quote_punctuation(wchar_t c) {
  return (c >= 0x300A && c <= 0x300F) || (c >= 0xFE41 && c <= 0xFE44);
}

bool is_vertical_punctuation_object(const nimbel::common::TextObject& text) {
  const std::string utf8 = normalized_object_text(text);
  // The narrow form keeps ideographic spaces and the wide form drops them, so a bracket followed
  // by U+3000 fails here and passes the wide test below.
  if (!utf8.empty() && is_single_corner_quote(StringUtils::utf8_to_wide(utf8))) return true;
  return is_single_corner_quote(normalized_object_wtext(text));
}

void force_punctuation_object_vertical(nimbel::common::TextObject* text) {
  if (text == nullptr || !is_vertical_punctuation_object(*text)) return;
  for (nimbel::common::TextLine& line : text->lines) {
    line.horizontal = false;
    for (nimbel::common::TextSpan& span : line.spans) {
      span.orientation = nimbel::common::Orientation::kVertical;
    }
    line.cleanup(false);
  }
  // Lines are cleaned before the object that holds them.
  text->cleanup(false);
}

}  // namespace morvent::utils
