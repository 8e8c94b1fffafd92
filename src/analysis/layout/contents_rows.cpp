/*
 * Finds the rows of a table of contents among loose spans and returns one box for each row found.
 * Spans are sorted by top and cut into rows by vertical overlap; each row is then joined into text
 * from left to right and matched against the catalogue entry pattern. The caller's list is not
 * reordered, as the sorting works on copies of the pointers.
 */
#include "analysis/layout/contents_rows.h"

#include <algorithm>
#include <optional>
#include <string>

#include "analysis/paragraphs/catalogue_pattern.h"

namespace morvent::core {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Fewer leader chars than this are punctuation ("pages 10 - 12"), not a leader.
constexpr std::size_t kMinLeaderChars = 3;

bool overlaps_vertically(const Rect& a, const Rect& b) {
  // Boxes that merely touch, such as 0 to 10 and 10 to 20, do not overlap.
  return std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 0.0f && a.height() > 0.0f && b.height() > 0.0f;
}

// The row's spans read left to right, a space between two spans.
std::wstring row_text(std::vector<const TextSpan*> row) {
  std::sort(row.begin(), row.end(), [](const TextSpan* a, const TextSpan* b) { return a->rect.left < b->rect.left; });
  std::wstring text;
  for (const TextSpan* span : row) {
    if (!text.empty()) text += L' ';
    for (const nimbel::common::Char& c : span->chars) {
      if (c.code_point != 0 && c.code_point <= 0x10FFFF) text += static_cast<wchar_t>(c.code_point);
    }
  }
  return text;
}

bool reads_as_entry(const std::vector<const TextSpan*>& row) {
  // A lone span is never an entry, even if its text holds title, leader and page label together.
  if (row.size() < 2) return false;
  const std::wstring text = row_text(row);
  const std::optional<CatalogueEntryMatch> match = match_catalogue_entry(text);
  if (!match || match->title_length == 0) return false;
  // The leader runs from the first dot of a spaced-out leader (". . .") to the page label.
  const std::size_t leader_begin = title_length_before_spaced_leader(text, *match);
  const std::wstring_view leader =
      std::wstring_view(text).substr(leader_begin, match->leader_begin + match->leader_length - leader_begin);
  // Leader characters are counted instead of taking the stretch's length, so other characters
  // between the dots do not help to reach the minimum.
  return std::count_if(leader.begin(), leader.end(), is_catalogue_leader_char) >= static_cast<long>(kMinLeaderChars);
}

}  // namespace

std::vector<Rect> ContentsRows::entry_row_boxes(const std::vector<const TextSpan*>& spans) {
  std::vector<const TextSpan*> by_top = spans;
  std::stable_sort(by_top.begin(), by_top.end(),
                   [](const TextSpan* a, const TextSpan* b) { return a->rect.top < b->rect.top; });
  std::vector<Rect> boxes;
  for (std::size_t first = 0; first < by_top.size();) {
    // Every candidate is compared with the row's topmost span, not with its predecessor, so
    // overlaps cannot chain down the page: with 0 to 10, 8 to 18 and 16 to 26, the third starts a
    // new row. Starting at first + 1 puts at least one span in each row, so the loop advances even
    // past an empty box.
    std::size_t end = first + 1;
    while (end < by_top.size() && overlaps_vertically(by_top[first]->rect, by_top[end]->rect)) ++end;
    const std::vector<const TextSpan*> row(by_top.begin() + static_cast<std::ptrdiff_t>(first),
                                           by_top.begin() + static_cast<std::ptrdiff_t>(end));
    if (reads_as_entry(row)) {
      Rect box;
      for (const TextSpan* span : row) box.union_rect(span->rect, false);
      boxes.push_back(box);
    }
    first = end;
  }
  return boxes;
}

}  // namespace morvent::core
