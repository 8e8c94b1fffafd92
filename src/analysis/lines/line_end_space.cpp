#include "analysis/lines/line_end_space.h"

#include <utility>

#include "model/code_point_classes.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;

// Quotation marks that close a quote; German and Polish close with U+201C and U+2018.
bool is_closing_quote(uint32_t cp) {
  switch (cp) {
    case '"': case '\'': case 0x2018: case 0x2019: case 0x201C: case 0x201D: case 0x00AB: case 0x00BB:
      return true;
    default:
      return false;
  }
}

bool is_closer(uint32_t cp) { return need_add_space_char(static_cast<wchar_t>(cp)) || is_closing_quote(cp); }

// The last character of the line before its closing punctuation and quotes ("word!\u201C").
const Char* last_char_before_closers(const nimbel::common::TextLine& line) {
  for (auto span = line.spans.rbegin(); span != line.spans.rend(); ++span) {
    for (auto c = span->chars.rbegin(); c != span->chars.rend(); ++c) {
      if (!is_closer(c->code_point)) return &*c;
    }
  }
  return nullptr;
}

}  // namespace

bool is_space_separated_letter(uint32_t cp) {
  constexpr std::pair<uint32_t, uint32_t> kAlphabets[] = {
      {0x0370, 0x03FF},  // Greek and Coptic
      {0x0400, 0x052F},  // Cyrillic and its supplement
      {0x0531, 0x058F},  // Armenian
      {0x10A0, 0x10FF},  // Georgian
      {0x1F00, 0x1FFF},  // Greek extended (polytonic)
  };
  const ::utils::Script script = ::utils::classify_codepoint(cp);
  if (script == ::utils::Script::kLatin || script == ::utils::Script::kArabic || script == ::utils::Script::kHebrew) {
    return true;
  }
  for (const auto& [first, last] : kAlphabets) {
    if (cp >= first && cp <= last) return true;
  }
  return false;
}

bool need_add_space_char(wchar_t code_point) {
  switch (code_point) {
    case L'!': case L')': case L',': case L'.': case L':': case L';': case L'?': case L']': case L'}':
      return true;
    default:
      return false;
  }
}

bool is_line_need_last_space(const nimbel::common::TextLine& line) {
  if (!line.horizontal || line.spans.empty() || line.spans.back().chars.empty()) return false;
  const uint32_t c = line.spans.back().chars.back().code_point;
  if (c == ' ' || is_space_separated_letter(c)) return true;
  if (!is_closer(c)) return false;
  const Char* before = last_char_before_closers(line);
  return before != nullptr && is_space_separated_letter(before->code_point);
}

}  // namespace morvent::utils
