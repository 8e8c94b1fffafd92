#include "analysis/paragraphs/catalogue_pattern.h"

#include <algorithm>

namespace morvent::core {
namespace {

// White space of the pattern: what the C locale classes as space.
bool is_space(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

bool is_leader(wchar_t c) { return is_catalogue_leader_char(c) || c == L'?'; }

bool is_label(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Chars a title may not hold.
bool is_line_terminator(wchar_t c) { return c == L'\n' || c == L'\r' || c == 0x2028 || c == 0x2029; }

// Moves end back over the chars the class accepts.
template <typename Accepts>
std::size_t back_over(std::wstring_view text, std::size_t end, Accepts accepts) {
  while (end > 0 && accepts(text[end - 1])) --end;
  return end;
}

}  // namespace

std::optional<CatalogueEntryMatch> match_catalogue_entry(std::wstring_view text) {
  // Leader, spaces and label chars are disjoint classes, so a match splits the tail uniquely:
  // scanned from the end, each part is the longest run of its class.
  const std::size_t label_end = back_over(text, text.size(), is_space);
  const std::size_t label_begin = back_over(text, label_end, is_label);
  if (label_begin == label_end) return std::nullopt;
  const std::size_t leader_end = back_over(text, label_begin, is_space);
  const std::size_t leader_begin = back_over(text, leader_end, is_leader);
  if (leader_begin == leader_end) return std::nullopt;
  const std::size_t title_end = back_over(text, leader_begin, is_space);
  const std::wstring_view title = text.substr(0, title_end);
  if (std::any_of(title.begin(), title.end(), is_line_terminator)) return std::nullopt;
  return CatalogueEntryMatch{title_end, leader_begin, leader_end - leader_begin, label_begin, label_end - label_begin};
}

std::size_t title_length_before_spaced_leader(std::wstring_view text, const CatalogueEntryMatch& match) {
  const std::size_t title_length = match.title_length;
  std::size_t end = title_length;
  std::size_t leaders = match.leader_begin > title_length ? 1 : 0;
  while (end >= 2 && is_catalogue_leader_char(text[end - 1]) && text[end - 2] == L' ') {
    std::size_t before = end - 2;
    while (before > 0 && text[before - 1] == L' ') --before;
    end = before;
    ++leaders;
  }
  return leaders >= 2 && end < title_length && end > 0 ? end : title_length;
}

}  // namespace morvent::core
