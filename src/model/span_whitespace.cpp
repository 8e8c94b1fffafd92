#include "model/span_whitespace.h"

#include "model/line_geometry.h"
#include "model/span_text.h"
#include "model/text_code_points.h"

#include <algorithm>
#include <cstdint>

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// A span of spaces narrower than this shows nothing.
constexpr float kMinBlankWidth = 0.01f;

bool is_blank(std::uint32_t cp) { return cp == 0x20 || cp == 0x3000; }
bool is_trailing_blank(std::uint32_t cp) { return cp == 0x0A || cp == 0x0D || is_blank(cp); }
bool is_word_space(std::uint32_t cp) { return is_blank_code_point(cp, BlankSet::kWordSpaces); }
bool is_layout_blank(std::uint32_t cp) { return is_blank_code_point(cp, BlankSet::kLayoutBlanks); }

// A char that shows nothing: a tab, a line end, or a space without a glyph of its own (one
// the text layer generated, or one without font metrics).
bool shows_nothing(const Char& c) {
  if (c.code_point == 0x20) return c.generated || c.descent == 0;
  return is_layout_blank(c.code_point);
}

// Spans without chars, spans of chars that show nothing, and spans of spaces without width.
bool is_blank_span(const TextSpan& s) {
  const bool spaces_only = std::all_of(s.chars.begin(), s.chars.end(), [](const Char& c) { return is_word_space(c.code_point); });
  return std::all_of(s.chars.begin(), s.chars.end(), shows_nothing) ||
         (spaces_only && s.rect.width() < kMinBlankWidth);
}

// A whitespace char without a descent that sits outside or inside its neighbours.
bool is_stray_whitespace(const Char& s, const Char& p, const Char& q) {
  const float h = std::max({p.box.height(), q.box.height(), 0.001f});
  const float t = 0.25f * h;
  const float g = std::max(0.2f * h, 1.5f);
  if (!(q.box.top - t <= p.box.bottom && p.box.top - t <= q.box.bottom)) return false;
  if (is_ideograph(p.code_point) && is_ideograph(q.code_point) &&
      std::max(q.box.left - p.box.right, 0.0f) <= g) {
    return true;
  }
  if (s.box.bottom < std::min(p.box.top, q.box.top) - t || s.box.top > std::max(p.box.bottom, q.box.bottom) + t) {
    return true;
  }
  const float into_p = p.box.right - s.box.left;
  const float into_q = s.box.right - q.box.left;
  return (s.box.left + 0.5f < p.box.right || q.box.left + 0.5f < s.box.right) &&
         std::max(into_p, into_q) >= 0.5f * std::max(s.box.width(), 0.001f);
}

void remove_stray_whitespace(TextSpan& span) {
  if (span.chars.size() < 3) return;
  std::vector<bool> remove(span.chars.size(), false);
  for (std::size_t k = 0; k < span.chars.size(); ++k) {
    const Char& s = span.chars[k];
    if (!is_word_space(s.code_point) || s.descent != 0) continue;
    const Char* p = nullptr;
    const Char* q = nullptr;
    for (std::size_t j = k; j-- > 0;) {
      if (!is_word_space(span.chars[j].code_point)) {
        p = &span.chars[j];
        break;
      }
    }
    for (std::size_t j = k + 1; j < span.chars.size(); ++j) {
      if (!is_word_space(span.chars[j].code_point)) {
        q = &span.chars[j];
        break;
      }
    }
    if (p != nullptr && q != nullptr) remove[k] = is_stray_whitespace(s, *p, *q);
  }
  std::size_t k = 0;
  std::erase_if(span.chars, [&](const Char&) { return remove[k++]; });
}

// A span of blanks between two spans of one line joins the one before it (text-page order);
// one without width marks no gap and is left to be removed, so it never splits a word.
void join_blank_spans(std::vector<TextSpan>& spans) {
  std::vector<std::size_t> order(spans.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&spans](std::size_t a, std::size_t b) {
    return spans[a].source_index < spans[b].source_index;
  });
  for (std::size_t k = 1; k + 1 < order.size(); ++k) {
    TextSpan& blank = spans[order[k]];
    TextSpan& before = spans[order[k - 1]];
    const TextSpan& after = spans[order[k + 1]];
    const bool only_blanks = !blank.chars.empty() && std::all_of(blank.chars.begin(), blank.chars.end(),
                                                                 [](const Char& c) { return is_layout_blank(c.code_point); });
    if (!only_blanks || !blank.rect.valid() || blank.rect.width() < kMinBlankWidth || before.chars.empty() ||
        !LineGeometry::is_same_line(before.rect, after.rect, true) || after.rect.left < before.rect.right) {
      continue;
    }
    before.chars.insert(before.chars.end(), blank.chars.begin(), blank.chars.end());
    before.char_count = static_cast<int32_t>(before.chars.size());
    before.rect.union_rect(blank.rect, false);
    set_span_text(before);
    blank.chars.clear();
    blank.text.clear();
  }
}

}  // namespace

void clean_whitespace(std::vector<TextSpan>& spans) {
  for (TextSpan& s : spans) {
    const std::size_t before = s.chars.size();
    remove_stray_whitespace(s);
    if (s.chars.size() != before) {
      s.cleanup(true);
      set_span_text(s);
    }
  }
  join_blank_spans(spans);
  std::erase_if(spans, is_blank_span);
}

void cleanup_span_chars(std::vector<Char>& chars, bool trim_leading, bool trim_trailing, bool keep_blanks) {
  auto first_kept = std::find_if(chars.begin(), chars.end(), [](const Char& c) {
    return !(c.char_code == kGeneratedCharCode && c.code_point == 0);
  });
  if (trim_leading && !keep_blanks) {
    first_kept = std::find_if(first_kept, chars.end(), [](const Char& c) { return !is_blank(c.code_point); });
  }
  chars.erase(chars.begin(), first_kept);
  if (trim_trailing && !keep_blanks) {
    while (!chars.empty() && is_trailing_blank(chars.back().code_point)) chars.pop_back();
  }
}

}  // namespace morvent::utils
