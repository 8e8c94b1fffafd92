/*
 * Rejoins numbers that were broken over two paragraphs of a cell. Neighbouring paragraphs are
 * compared pairwise by their trimmed text and the position of their boxes, and a short numeric
 * piece is merged into the longer number above it. The merging pass leaves the list's length alone
 * until the end, then drops the paragraphs that have no lines or no valid box.
 */
#include "analysis/tables/numeric_tail.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace morvent::core {
namespace {

using nimbel::common::TextObject;

// A wrapped tail: the number above has more than kMinHeadLength characters, the tail at most
// kMaxTailLength; their right edges lie within kMaxRightEdgeShift points.
constexpr std::size_t kMinHeadLength = 5;
constexpr std::size_t kMaxTailLength = 2;
constexpr float kMaxRightEdgeShift = 16.0f;
// The tail's box may begin this many points above the bottom of the head's box.
constexpr float kMaxOverlapAbove = 2.0f;

bool is_numeric_sign(wchar_t c) {
  switch (c) {
    case L'$': case L'%': case L'(': case L')': case L'+': case L',': case L'-': case L'.': case L'/':
    case L':': case L'[': case L']': case 0x00A3: case 0x00A4: case 0x00A5: case 0x20AC: case 0x2212:
    case 0xFF05:
      return true;
    default:
      return false;
  }
}

bool is_ascii_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool is_wrapped_tail(const TextObject& head, const TextObject& tail) {
  const std::wstring q = trim_wtext(head.get_wtext(false));
  const std::wstring p = trim_wtext(tail.get_wtext(false));
  // The head needs at least 6 characters: "1,234,5" can take the tail "67", while "1,234" takes
  // none.
  if (q.size() <= kMinHeadLength || p.empty() || p.size() > kMaxTailLength) return false;
  if (!is_numeric_cell_fragment(q) || !is_numeric_cell_fragment(p)) return false;
  const float gap = tail.rect.top - head.rect.bottom;
  // The allowed gap grows with the taller box: two boxes 10 points high may be up to 19 points
  // apart.
  const float limit = 1.5f * std::max(tail.rect.height(), head.rect.height()) + 4.0f;
  return gap >= -kMaxOverlapAbove && gap <= limit && std::fabs(tail.rect.right - head.rect.right) <= kMaxRightEdgeShift;
}

}  // namespace

std::wstring trim_wtext(const std::wstring& text) {
  const auto is_space = [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), is_space);
  // The backward search stops at the first character kept, so text made only of spaces gives an
  // empty string instead of a reversed range.
  const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), is_space).base();
  return std::wstring(first, last);
}

bool is_numeric_cell_fragment(const std::wstring& text) {
  // Signs alone, such as "-" or "%", are no number: at least one digit is required.
  if (text.empty() || std::none_of(text.begin(), text.end(), is_ascii_digit)) return false;
  return std::all_of(text.begin(), text.end(), [](wchar_t c) {
    return is_ascii_digit(c) || std::iswspace(static_cast<wint_t>(c)) != 0 || is_numeric_sign(c);
  });
}

void merge_split_numeric_tail_fragments(std::vector<TextObject>* paragraphs) {
  if (paragraphs == nullptr || paragraphs->size() < 2) return;
  for (std::size_t i = 1; i < paragraphs->size(); ++i) {
    TextObject& head = (*paragraphs)[i - 1];
    TextObject& tail = (*paragraphs)[i];
    if (head.rect.valid() && tail.rect.valid() && is_wrapped_tail(head, tail)) head.merge(&tail, false);
  }
  // Erasing waits until all pairs are seen, so the indexes stay valid in the loop. It covers every
  // paragraph, not just merged tails.
  std::erase_if(*paragraphs, [](const TextObject& p) { return !p.rect.valid() || p.lines.empty(); });
}

}  // namespace morvent::core
