/*
 * Lays the characters of the title parts, in order, over the characters of the spans, and gives
 * each part the span under its first non-blank character. One cursor is shared by all parts, so
 * they must come in reading order and together follow the text of the spans.
 */
#include "docx/maker/catalogue_title_parts.h"

#include <algorithm>

#include "model/utf8.h"

namespace morvent::utils {

namespace {

// Without char records the length is counted in decoded characters, not bytes, to match the one
// step per character that the cursor takes.
std::size_t span_length(const nimbel::common::TextSpan& span) {
  if (!span.chars.empty()) return span.chars.size();
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < span.text.size(); ++count) utf8::decode_next(span.text, &pos);
  return count;
}

bool is_blank(wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }

// A position in the spans that take part: the span and the characters of it already consumed.
struct Cursor {
  const std::vector<std::size_t>& lengths;
  std::size_t span = 0;
  std::size_t offset = 0;

  bool at_end() const { return span >= lengths.size(); }
  // Moves past used-up spans to the next one that still has characters.
  void skip_used() {
    while (!at_end() && offset >= lengths[span]) {
      ++span;
      offset = 0;
    }
  }
};

std::size_t consume_part(const std::wstring& part, Cursor& cursor) {
  // The starting value serves blank parts and parts left over once the spans are used up; the
  // clamp then picks the last span that takes part.
  std::size_t style_span = std::min(cursor.span, cursor.lengths.size() - 1);
  bool found = false;
  for (wchar_t c : part) {
    cursor.skip_used();
    if (cursor.at_end()) break;
    if (!found && !is_blank(c)) {
      style_span = cursor.span;
      found = true;
    }
    ++cursor.offset;
  }
  return style_span;
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> CatalogueTitleParts::map_catalogue_title_style_parts(
    const std::vector<std::wstring>& parts, const std::vector<nimbel::common::TextSpan>& spans) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  if (parts.empty() || spans.size() < 2) return pairs;
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i + 1 < spans.size(); ++i) lengths.push_back(span_length(spans[i]));
  Cursor cursor{lengths};
  for (std::size_t part = 0; part < parts.size(); ++part) {
    cursor.skip_used();
    // With spans of 3 and 5 characters before the page number, "1. " and "Fonts" give (0, 0) and
    // (1, 1).
    pairs.emplace_back(part, consume_part(parts[part], cursor));
  }
  return pairs;
}

}  // namespace morvent::utils
