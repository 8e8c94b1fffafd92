/*
 * Decides whether a page object repeats a text object already in a list, by comparing their
 * characters without blanks and requiring their boxes to overlap.
 */
#include "analysis/page_layout/margin_duplicates.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace morvent::core {
namespace {

using nimbel::common::PageObject;

// Blanks are dropped everywhere, not just at the ends, so "Page 1" equals "Page1". U+00A0 is not
// in the set and counts as visible.
bool is_skipped(std::uint32_t cp) { return cp == 0 || cp == 9 || cp == 10 || cp == 13 || cp == 32 || cp == 0x3000; }

std::u32string visible_text(const PageObject& object) {
  std::u32string text;
  if (const auto* payload = object.get_text()) {
    for (const auto& line : payload->lines) {
      for (const auto& span : line.spans) {
        for (const auto& c : span.chars) {
          if (!is_skipped(c.code_point)) text.push_back(static_cast<char32_t>(c.code_point));
        }
      }
    }
  }
  return text;
}

// Boxes that merely touch have a width or height of 0 and do not overlap.
bool overlaps(const PageObject& a, const PageObject& b) {
  const float width = std::min(a.rect.right, b.rect.right) - std::max(a.rect.left, b.rect.left);
  const float height = std::min(a.rect.bottom, b.rect.bottom) - std::max(a.rect.top, b.rect.top);
  return width > 0.0f && height > 0.0f;
}

}  // namespace

bool is_duplicate_margin_object(const std::vector<PageObject>& objects, const PageObject& object) {
  const std::u32string text = visible_text(object);
  if (text.empty()) return false;
  return std::any_of(objects.begin(), objects.end(), [&](const PageObject& entry) {
    // The text of an entry is built last, only for those whose box already overlaps.
    return entry.get_text() != nullptr && entry.rect.valid() && overlaps(entry, object) && visible_text(entry) == text;
  });
}

}  // namespace morvent::core
