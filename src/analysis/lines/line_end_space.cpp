#include "analysis/lines/line_end_space.h"

#include "model/code_point_classes.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;

bool is_latin_letter(uint32_t cp) {
  return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x17F);
}

// Arabic and Hebrew words are set apart by spaces as Latin ones are.
bool is_spaced_word_letter(uint32_t cp) {
  const ::utils::Script script = ::utils::classify_codepoint(cp);
  return is_latin_letter(cp) || script == ::utils::Script::kArabic || script == ::utils::Script::kHebrew;
}

// The character before the line's last one, in the same span or ending the previous span.
const Char* previous_char(const nimbel::common::TextLine& line) {
  const auto& last = line.spans.back().chars;
  if (last.size() > 1) return &last[last.size() - 2];
  if (line.spans.size() < 2) return nullptr;
  const auto& before = line.spans[line.spans.size() - 2].chars;
  return before.empty() ? nullptr : &before.back();
}

}  // namespace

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
  if (c == ' ' || is_spaced_word_letter(c)) return true;
  if (!need_add_space_char(static_cast<wchar_t>(c))) return false;
  const Char* before = previous_char(line);
  return before != nullptr && is_spaced_word_letter(before->code_point);
}

}  // namespace morvent::utils
