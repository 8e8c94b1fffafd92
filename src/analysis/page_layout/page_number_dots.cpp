/*
 * Folds small paragraphs holding a single middle dot into the page number they stand beside. Each
 * text page number scans the whole list, takes over the spans of matching dots and grows its
 * rectangles; the list is then rebuilt in its old order without the used dots. A dot goes to the
 * first number in list order that accepts it.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;

// A dot joins a page number when it is this small, this close vertically and horizontally.
constexpr float kMaxDotSize = 4.0f;
constexpr float kVerticalSlack = 6.0f;
constexpr float kMaxGap = 16.0f;
constexpr std::uint32_t kMiddleDot = 0x00B7;

bool is_lone_middle_dot(const TextLine& line) {
  std::size_t count = 0;
  bool has_dot = false;
  for (const auto& span : line.spans) {
    for (const auto& c : span.chars) {
      has_dot = has_dot || c.code_point == kMiddleDot;
      // Tab, space, no-break space and ideographic space are not counted, so a padded dot still
      // passes. The dot itself is counted, so a count of 1 with has_dot set means no other
      // character is present.
      if (c.code_point != 9 && c.code_point != 32 && c.code_point != 0xA0 && c.code_point != 0x3000) ++count;
    }
  }
  return count == 1 && has_dot;
}

float horizontal_gap(const Rect& p, const Rect& d) {
  if (p.left > d.right) return p.left - d.right;
  if (d.left > p.right) return d.left - p.right;
  return 0.0f;
}

bool is_dot_beside(const PageObject& number, const PageObject& dot) {
  const auto* text = dot.get_text();
  const Rect& p = number.rect;
  const Rect& d = dot.rect;
  // The vertical test is strict: a number ending at 710 accepts a dot starting at 715 (709 < 710)
  // but not one at 716.
  return p.valid() && d.valid() && dot.type == ObjectType::kParagraph && text != nullptr &&
         d.width() <= kMaxDotSize && d.height() <= kMaxDotSize && text->lines.size() == 1 &&
         is_lone_middle_dot(text->lines[0]) && d.top - kVerticalSlack < p.bottom && p.top < d.bottom + kVerticalSlack &&
         horizontal_gap(p, d) <= kMaxGap;
}

// The dot's spans go in front of or behind the number's, by the dot's side; the number's line,
// text and object rectangles grow over the dot's.
void join_dot(PageObject& number, PageObject& dot) {
  auto& text = *number.get_text();
  auto& dot_text = *dot.get_text();
  if (text.lines.empty() || dot_text.lines.empty()) return;
  auto& spans = text.lines[0].spans;
  auto& dot_spans = dot_text.lines[0].spans;
  // This compares doubled centres and must run before number.rect grows below. Equal centres put
  // the dot behind.
  const bool before = (dot.rect.left + dot.rect.right) < (number.rect.left + number.rect.right);
  spans.insert(before ? spans.begin() : spans.end(), std::make_move_iterator(dot_spans.begin()),
               std::make_move_iterator(dot_spans.end()));
  dot_spans.clear();
  text.lines[0].rect.union_rect(dot_text.lines[0].rect, false);
  text.rect.union_rect(dot_text.rect, false);
  number.rect.union_rect(dot.rect, false);
}

}  // namespace

void PageLayoutPasses::join_page_number_dots(std::vector<PageObject>& objects) {
  // Used dots are only marked here, because erasing them inside the loops would shift the indices
  // n and d.
  std::vector<std::uint8_t> taken(objects.size(), 0);
  for (std::size_t n = 0; n < objects.size(); ++n) {
    if (objects[n].type != ObjectType::kPageNumber || objects[n].get_text() == nullptr) continue;
    for (std::size_t d = 0; d < objects.size(); ++d) {
      if (d == n || taken[d] != 0 || !is_dot_beside(objects[n], objects[d])) continue;
      // The number's rectangle is larger after this, so later dots in the scan are measured from
      // the grown edge; dots already passed are not tried again.
      join_dot(objects[n], objects[d]);
      taken[d] = 1;
    }
  }
  std::vector<PageObject> kept;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (taken[i] == 0) kept.push_back(std::move(objects[i]));
  }
  objects = std::move(kept);
}

}  // namespace morvent::core
