#include "pdf/text/circled_letters.h"

#include <cstdint>
#include <optional>

#include "model/span_text.h"

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// A letter inside the circle is at most this share of the circle's width.
constexpr float kMaxLetterShare = 0.8f;

bool is_large_circle(uint32_t code_point) {
  return code_point == 0x25CB || code_point == 0x25EF || code_point == 0x20DD || code_point == 0x3007;
}

// The sign of a circled letter, when it has one.
std::optional<uint32_t> circled_sign(uint32_t letter) {
  switch (letter) {
    case 'c':
    case 'C': return 0x00A9;
    case 'r':
    case 'R': return 0x00AE;
    case 'p':
    case 'P': return 0x2117;
    default: return std::nullopt;
  }
}

// The letter's centre lies inside the circle and the letter is clearly narrower.
bool stands_inside(const Rect& letter, const Rect& circle) {
  if (!letter.valid() || !circle.valid()) return false;
  const float x = (letter.left + letter.right) / 2.0f;
  const float y = (letter.top + letter.bottom) / 2.0f;
  return x > circle.left && x < circle.right && y > circle.top && y < circle.bottom &&
         letter.width() <= kMaxLetterShare * circle.width();
}

struct CharAt {
  std::size_t span = 0;
  std::size_t index = 0;
};

// The first letter with a sign that stands inside `circle`, in any span but `circle_span`'s own
// circle character.
std::optional<CharAt> letter_inside(const std::vector<TextSpan>& spans, const Rect& circle, CharAt circle_at) {
  for (std::size_t s = 0; s < spans.size(); ++s) {
    if (!spans[s].rect.intersect(circle, 0.0f)) continue;
    for (std::size_t i = 0; i < spans[s].chars.size(); ++i) {
      if (s == circle_at.span && i == circle_at.index) continue;
      const Char& c = spans[s].chars[i];
      if (circled_sign(c.code_point) && stands_inside(c.box, circle)) return CharAt{s, i};
    }
  }
  return std::nullopt;
}

void refresh_box(TextSpan& span) {
  Rect box{};
  for (const Char& c : span.chars) box.union_rect(c.box, false);
  if (box.valid()) span.rect = box;
}

// Takes the letter out of its span; the span's text and box follow.
void remove_letter(TextSpan& span, std::size_t index) {
  span.chars.erase(span.chars.begin() + static_cast<std::ptrdiff_t>(index));
  span.char_count = static_cast<int32_t>(span.chars.size());
  utils::set_span_text(span);
  refresh_box(span);
}

}  // namespace

void fold_circled_letters(std::vector<TextSpan>& spans) {
  std::vector<bool> emptied(spans.size(), false);
  for (std::size_t s = 0; s < spans.size(); ++s) {
    for (std::size_t i = 0; i < spans[s].chars.size(); ++i) {
      Char& circle = spans[s].chars[i];
      if (!is_large_circle(circle.code_point)) continue;
      const std::optional<CharAt> letter = letter_inside(spans, circle.box, CharAt{s, i});
      if (!letter) continue;
      circle.code_point = *circled_sign(spans[letter->span].chars[letter->index].code_point);
      utils::set_span_text(spans[s]);
      remove_letter(spans[letter->span], letter->index);
      emptied[letter->span] = spans[letter->span].chars.empty();
      if (letter->span == s && letter->index < i) --i;
    }
  }
  std::size_t kept = 0;
  for (std::size_t s = 0; s < spans.size(); ++s) {
    if (emptied[s]) continue;
    if (kept != s) spans[kept] = std::move(spans[s]);
    ++kept;
  }
  spans.resize(kept);
}

}  // namespace morvent::base
