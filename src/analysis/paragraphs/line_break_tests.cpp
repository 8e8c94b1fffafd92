/*
 * Decides what a line needs at its end before the next line is joined to it, and makes that
 * change. The tests read backwards from the end of the first line and forwards to the first
 * visible char of the second, and alter neither. line_end_join ranks their answers, a split word's
 * hyphen before a space, and append_docx_line_end_space carries out the result. The measurement of
 * a line's first word stands apart from this and only reads glyph positions.
 */
#include "analysis/paragraphs/line_break_tests.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <unicode/uchar.h>

#include "analysis/lines/line_end_space.h"
#include "font/font_adjuster.h"
#include "model/span_text.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr uint32_t kSoftHyphen = 0xAD;
// The joining space sits this far right of the last glyph's box.
constexpr float kSpaceOffset = 0.000001f;

bool is_ascii_letter(uint32_t cp) { return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'); }
bool is_ascii_digit(uint32_t cp) { return cp >= '0' && cp <= '9'; }

bool is_hyphen(uint32_t cp) {
  return cp == 0x2D || cp == 0xAD || cp == 0x58A || cp == 0x2010 || cp == 0x2012 || cp == 0x2013 || cp == 0x2E17;
}

bool is_split_hyphen(const Char& c) {
  return c.hyphen || c.code_point == 0x2D || c.code_point == 0xAD || c.code_point == 0x2010 || c.code_point == 0x2011;
}

// Closing punctuation that the reflow test looks through, so that a line ending in `word.)` still
// counts as ending in a letter.
bool is_trailing_closer(uint32_t cp) {
  switch (cp) {
    case 0x21: case 0x22: case 0x27: case 0x29: case 0x2C: case 0x2E: case 0x3A: case 0x3B:
    case 0x3F: case 0x5D: case 0x7D: case 0xBB: case 0x2019: case 0x201D:
      return true;
    default:
      return false;
  }
}

bool is_reference_lead(uint32_t cp) { return cp == 0x29 || cp == 0x2C || cp == 0x2E || cp == 0x5D || cp == 0x7D; }

// Walks a line's chars from the last to the first, across spans.
class ReverseChars {
 public:
  // Starts one past the last span with `char_` at 0, which means "current span used up". The line
  // is held by reference, so it must outlive the walker and keep its spans unchanged meanwhile.
  explicit ReverseChars(const TextLine& line) : line_(line), span_(line.spans.size()) {}

  // The char before the previous one returned (the last char first); null at the start.
  const Char* next() {
    // A loop rather than a single step back, because spans without chars have to be passed over.
    while (char_ == 0) {
      if (span_ == 0) return nullptr;
      --span_;
      char_ = line_.spans[span_].chars.size();
    }
    --char_;
    return &line_.spans[span_].chars[char_];
  }
  // Holds the span of the char last returned by next(), so it may be called only after next() gave
  // a char.
  const TextSpan& span() const { return line_.spans[span_]; }

 private:
  const TextLine& line_;
  std::size_t span_;
  std::size_t char_ = 0;
};

// The char returned is already consumed: a following next() gives the char before it, which the
// tests below build on.
template <typename Skip>
const Char* last_char_not(ReverseChars& chars, Skip skip) {
  for (const Char* c = chars.next(); c != nullptr; c = chars.next()) {
    if (!skip(c->code_point)) return c;
  }
  return nullptr;
}

float right_edge(const Char& c) { return c.box.valid() ? c.box.right : 0.0f; }

float measured(float end, float start) {
  return std::isfinite(end) && std::isfinite(start) && end > start ? end - start : 0.0f;
}

Char joining_space(const Char& last) {
  Char space;
  space.char_code = 32;
  space.code_point = 0x20;
  space.keep = true;
  const float l = right_edge(last) + kSpaceOffset;
  space.origin = {l, last.box.top};
  // Left and right are equal, so the space adds no width to the line.
  space.box = {l, last.box.top, l, last.box.bottom};
  space.char_value = std::numeric_limits<float>::quiet_NaN();
  return space;
}

// The span's fields without its characters, text and overlays, which a copy would only drop.
TextSpan bare_copy(TextSpan& span) {
  std::vector<Char> chars = std::exchange(span.chars, {});
  std::string text = std::exchange(span.text, {});
  std::vector<nimbel::common::TextInlineOverlay> overlays = std::exchange(span.overlays, {});
  TextSpan copy = span;
  span.chars = std::move(chars);
  span.text = std::move(text);
  span.overlays = std::move(overlays);
  return copy;
}

// Needs a last span with at least one char, which line_end_join has checked before it answers
// kSpace. The space is copied from that span and so keeps its style.
void append_space_span(TextLine& line) {
  const Char c = joining_space(line.spans.back().chars.back());
  TextSpan space = bare_copy(line.spans.back());
  space.is_split_piece = false;
  space.tab_count = 0;
  space.clear_leading_tab();
  space.source_font = nullptr;
  space.font_name.clear();
  space.line_rect = {};
  space.chars.assign(1, c);
  space.rect = c.box;
  font::FontAdjuster::clear_docx_character_spacing(space, false);
  utils::set_span_text(space);
  space.char_count = 1;
  line.spans.push_back(std::move(space));
}

// The split word's hyphen becomes a soft hyphen.
void soften_line_end_hyphen(TextLine& line) {
  for (auto span = line.spans.rbegin(); span != line.spans.rend(); ++span) {
    for (auto c = span->chars.rbegin(); c != span->chars.rend(); ++c) {
      if (is_break_blank(c->code_point)) continue;
      if (is_split_hyphen(*c)) {
        // The code fields change together so that they agree, and the span's text is set again to
        // follow its chars.
        c->char_code = kSoftHyphen;
        c->code_point = kSoftHyphen;
        c->alt_code = kSoftHyphen;
        utils::set_span_text(*span);
      }
      return;
    }
  }
}

enum class LineEndJoin { kNone, kSoftHyphen, kSpace };

LineEndJoin line_end_join(const TextLine& line, const TextLine* next) {
  // Looks at the very last char, so `co- ` with a trailing space needs nothing, although the
  // hyphen test would skip that space. It also stops a second space after one already appended.
  if (line.spans.empty() || line.spans.back().chars.empty() ||
      is_line_end_white(line.spans.back().chars.back().code_point)) {
    return LineEndJoin::kNone;
  }
  if (next != nullptr && is_ascii_split_word_hyphenation(line, *next)) return LineEndJoin::kSoftHyphen;
  const bool needs_space =
      utils::is_line_need_last_space(line) ||
      (next != nullptr &&
       (needs_docx_reference_line_end_space(line, *next) || needs_docx_soft_line_separator_space(line, *next) ||
        needs_docx_reflow_line_boundary_space(line, *next)));
  return needs_space ? LineEndJoin::kSpace : LineEndJoin::kNone;
}

}  // namespace

bool is_break_blank(uint32_t cp) { return cp == 0x00 || is_line_end_white(cp); }

bool is_line_end_white(uint32_t cp) { return cp == 0x09 || cp == 0x0A || cp == 0x0D || cp == 0x20 || cp == 0xA0; }

// The pointer leads into the line itself and must not be used after its spans or chars have
// changed.
const Char* first_visible_char(const TextLine& line) {
  for (const TextSpan& s : line.spans) {
    for (const Char& c : s.chars) {
      if (!is_break_blank(c.code_point)) return &c;
    }
  }
  return nullptr;
}

const Char* last_visible_char(const TextLine& line) {
  ReverseChars chars(line);
  return last_char_not(chars, is_break_blank);
}

bool is_ascii_split_word_hyphenation(const TextLine& a, const TextLine& b) {
  if (a.spans.empty() || b.spans.empty()) return false;
  ReverseChars chars(a);
  const Char* h = last_char_not(chars, is_line_end_white);
  if (h == nullptr || !is_split_hyphen(*h)) return false;
  // A word split at the line end: a letter before the hyphen, a lower-case letter (of any cased
  // alphabet) after it.
  const Char* p = chars.next();
  const Char* f = first_visible_char(b);
  return p != nullptr && utils::is_space_separated_letter(p->code_point) && f != nullptr &&
         u_islower(static_cast<UChar32>(f->code_point));
}

bool needs_docx_reference_line_end_space(const TextLine& a, const TextLine& b) {
  ReverseChars chars(a);
  const Char* c = last_char_not(chars, is_line_end_white);
  if (c == nullptr || !is_ascii_digit(c->code_point)) return false;
  bool superscript = false;
  // Walks back over the whole number: for `end.12` it passes 2 and 1 and stops at the full stop,
  // which marks a reference. A line of digits alone runs out of chars and gives false, even in
  // superscript.
  while (c != nullptr && is_ascii_digit(c->code_point)) {
    // One superscript digit is enough. The span is read before next() moves on, while it still
    // belongs to `c`.
    superscript = superscript || chars.span().style.superscript;
    c = chars.next();
  }
  if (c == nullptr || (!superscript && !is_reference_lead(c->code_point))) return false;
  const Char* f = first_visible_char(b);
  return f != nullptr && is_ascii_letter(f->code_point);
}

bool needs_docx_soft_line_separator_space(const TextLine& a, const TextLine& b) {
  ReverseChars chars(a);
  const Char* solidus = last_char_not(chars, is_break_blank);
  if (solidus == nullptr || solidus->code_point != '/') return false;
  // Blanks before the solidus are skipped too, so `and/` and `and /` both count when `or` follows.
  const Char* before = last_char_not(chars, is_break_blank);
  const Char* f = first_visible_char(b);
  return before != nullptr && utils::is_space_separated_letter(before->code_point) && f != nullptr &&
         utils::is_space_separated_letter(f->code_point);
}

bool needs_docx_reflow_line_boundary_space(const TextLine& a, const TextLine& b) {
  // The flag must be up to date before the call, since a line still marked as a break gets no
  // space from this test.
  if (a.line_end_flag != 0 || is_ascii_split_word_hyphenation(a, b)) return false;
  const auto word_char = [](uint32_t cp) { return is_ascii_digit(cp) || utils::is_space_separated_letter(cp); };
  ReverseChars chars(a);
  const Char* c = last_char_not(chars, [](uint32_t cp) { return is_break_blank(cp) || is_trailing_closer(cp); });
  const Char* f = first_visible_char(b);
  return c != nullptr && word_char(c->code_point) && f != nullptr && word_char(f->code_point);
}

// For `The cat` with the T's origin at 72 and the e's right edge at 90 the result is 18. Wrap
// detection compares it with the room left on the line before.
float first_docx_line_break_unit_advance(const TextLine& line) {
  const Char* first = nullptr;
  float end = 0.0f;
  bool space_seen = false;
  for (const TextSpan& s : line.spans) {
    // A later span that begins at a tab ends the first word even without a space between them.
    if (first != nullptr && s.begins_at_tab()) break;
    for (const Char& c : s.chars) {
      const uint32_t cp = c.code_point;
      if (cp == 0x00 || cp == 0x09 || cp == 0x0A || cp == 0x0D) continue;
      const bool space = cp == 0x20 || cp == 0xA0;
      if (first == nullptr) {
        if (space) continue;
        first = &c;
        end = right_edge(c);
        continue;
      }
      if (space) {
        // The space only sets the flag and leaves `end` alone, so its width is not part of the
        // word.
        space_seen = true;
      } else if (space_seen) {
        // The first char after the space closes the word; a line start such as a lone bullet and a
        // space yields the bullet's own extent.
        return measured(end, first->origin.x);
      } else if (!utils::is_space_separated_letter(first->code_point)) {
        if (std::isfinite(c.origin.x) && std::isfinite(first->origin.x) && c.origin.x > first->origin.x) {
          return c.origin.x - first->origin.x;
        }
        break;  // the rest of this span is skipped
      } else {
        if (c.box.valid()) end = std::max(end, c.box.right);
        // A word may wrap after its hyphen, so `well-known` measures only as far as `well-`. When
        // nothing could be measured up to there, the walk goes on.
        if (is_hyphen(cp)) {
          const float advance = measured(end, first->origin.x);
          if (advance > 0.0f) return advance;
        }
      }
    }
  }
  // Reached when no later char closed the unit, as on a line of one word.
  return first == nullptr ? 0.0f : measured(end, first->origin.x);
}

// Shares line_end_join with append_docx_line_end_space, so the two agree for the same arguments
// while this one leaves the line as it is.
bool docx_line_end_needs_join(const TextLine& line, const TextLine* next) {
  return line_end_join(line, next) != LineEndJoin::kNone;
}

// A space is added as a new span, which can invalidate references into `line.spans`; a hyphen is
// changed in place. With `next` null only the line's own need for a last space can lead to a
// change.
void append_docx_line_end_space(TextLine& line, const TextLine* next) {
  switch (line_end_join(line, next)) {
    case LineEndJoin::kSoftHyphen:
      soften_line_end_hyphen(line);
      break;
    case LineEndJoin::kSpace:
      append_space_span(line);
      break;
    case LineEndJoin::kNone:
      break;
  }
}

}  // namespace morvent::core
