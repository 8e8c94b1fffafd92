/*
 * Finds the first and last non-blank characters, spans and valid lines by scanning from the wanted
 * end through two shared search templates. The line-level character finders go through the span
 * finders, so empty or whitespace-only spans are passed over. Results point into the caller's own
 * vectors and hold only while those are neither destroyed nor reallocated.
 */
#include "analysis/merging/non_blank_text.h"

#include <algorithm>

#include "analysis/geometry/visible_glyphs.h"
#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

bool is_non_blank(const nimbel::common::Char& c) { return !is_layout_whitespace(c.code_point); }

bool span_has_non_blank(const nimbel::common::TextSpan& span) {
  return first_visible_char(span) != nullptr;
}

// The return type follows the range's constness, so a const range yields a pointer to const.
template <typename Range, typename Test>
auto first_of(Range& range, Test test) -> decltype(&*range.begin()) {
  const auto found = std::find_if(range.begin(), range.end(), test);
  return found == range.end() ? nullptr : &*found;
}

template <typename Range, typename Test>
auto last_of(Range& range, Test test) -> decltype(&*range.begin()) {
  // Searching in reverse stops at the match nearest the end, and `&*found` is still the address of
  // the element itself.
  const auto found = std::find_if(range.rbegin(), range.rend(), test);
  return found == range.rend() ? nullptr : &*found;
}

}  // namespace

const nimbel::common::Char* first_visible_char(const nimbel::common::TextSpan& span) {
  return first_of(span.chars, is_non_blank);
}

const nimbel::common::Char* last_visible_char(const nimbel::common::TextSpan& span) {
  return last_of(span.chars, is_non_blank);
}

const nimbel::common::Char* first_visible_char(const nimbel::common::TextLine& line) {
  const nimbel::common::TextSpan* span = first_visible_span(line);
  return span == nullptr ? nullptr : first_visible_char(*span);
}

const nimbel::common::Char* last_visible_char(const nimbel::common::TextLine& line) {
  const nimbel::common::TextSpan* span = last_visible_span(line);
  return span == nullptr ? nullptr : last_visible_char(*span);
}

const nimbel::common::TextSpan* first_visible_span(const nimbel::common::TextLine& line) {
  return first_of(line.spans, span_has_non_blank);
}

const nimbel::common::TextSpan* last_visible_span(const nimbel::common::TextLine& line) {
  return last_of(line.spans, span_has_non_blank);
}

// The text is not looked at, so a line of blanks passes; callers that need a character must still
// check for null.
bool is_valid_text_line(const nimbel::common::TextLine& line) {
  return line.rect.valid() && !line.spans.empty();
}

const nimbel::common::TextLine* first_valid_text_line(const nimbel::common::TextObject& text) {
  return first_of(text.lines, is_valid_text_line);
}

const nimbel::common::TextLine* last_valid_text_line(const nimbel::common::TextObject& text) {
  return last_of(text.lines, is_valid_text_line);
}

const nimbel::common::Char* positioned_edge_char(const std::vector<nimbel::common::TextSpan>& spans,
                                                 bool right) {
  const nimbel::common::Char* best = nullptr;
  for (const nimbel::common::TextSpan& span : spans) {
    const nimbel::common::Char* c = positioned_edge_char(span, right);
    if (c == nullptr) continue;
    // Strict comparisons let only a further edge replace the best: with right edges 50, 80 and 80,
    // the second span's character stays.
    const bool further =
        best != nullptr && (right ? c->box.right > best->box.right : c->box.left < best->box.left);
    if (best == nullptr || further) best = c;
  }
  return best;
}

}  // namespace morvent::utils
