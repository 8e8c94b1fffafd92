/*
 * Cuts text spans into the units that table detection works on. One path groups the glyphs of a
 * span into words by gaps scaled to that span's own glyph sizes. The other gives a span one typed
 * token, or several when it holds currency signs, so that a sign and its amount can be matched
 * later. Both append to the caller's list and skip space characters when forming words and runs.
 */
#include "analysis/tables/stream_tokens.h"

#include <algorithm>

#include "analysis/tables/stream_grid_types.h"

namespace veltable::detail {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Covers the ASCII blanks and control breaks, the no-break space and the ideographic space.
bool is_space(uint32_t cp) { return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0xA0 || cp == 0x3000; }

bool is_digit(uint32_t cp) { return cp >= '0' && cp <= '9'; }

bool is_number_mark(uint32_t cp) {
  return is_digit(cp) || cp == '(' || cp == ')' || cp == '+' || cp == ',' || cp == '-' || cp == '.' || cp == 0x2212;
}

bool is_percent(uint32_t cp) { return cp == '%' || cp == 0xFF05; }

// Class of a character inside a currency span: number, percent or text.
int32_t char_class(uint32_t cp) {
  // Judges one character alone, so no digit is needed here, unlike in content_kind.
  if (is_number_mark(cp)) return kNumberToken;
  return is_percent(cp) ? kPercentToken : kTextToken;
}

// Largest distances, in page points, at which a glyph still continues a word.
struct WordMeasures {
  float line_tolerance = 2.0f;
  float word_gap = 3.0f;
  float slash_gap = 3.0f;
};

// Medians keep a few odd glyphs from shifting the limits, and the floors keep tiny text from
// getting limits near zero. Glyphs with median width 5 and height 10 give a line tolerance of 3.5,
// a word gap of max(3, 7.5, 6.5) = 7.5 and a slash gap of 10.
WordMeasures measures_of(const std::vector<const Char*>& glyphs) {
  std::vector<float> widths;
  std::vector<float> heights;
  for (const Char* g : glyphs) {
    if (g->box.width() > 0.0f) widths.push_back(g->box.width());
    if (g->box.height() > 0.0f) heights.push_back(g->box.height());
  }
  const float w_med = widths.empty() ? 1.0f : std::max(0.5f, upper_median(widths));
  const float h_med = heights.empty() ? 1.0f : std::max(1.0f, upper_median(heights));
  WordMeasures m;
  m.line_tolerance = std::max(2.0f, 0.35f * h_med);
  m.word_gap = std::max({3.0f, 1.5f * w_med, 0.65f * h_med});
  m.slash_gap = std::max(h_med, m.word_gap);
  return m;
}

// Compares with the previous glyph, not with the whole word. A negative gap passes the gap test,
// so overlapping or kerned glyphs stay together.
bool joins_word(const Char& g, const Char& prev, bool word_has_slash, const WordMeasures& m) {
  const bool same_line = g.box.top < prev.box.bottom + m.line_tolerance && g.box.bottom > prev.box.top - m.line_tolerance;
  const float gap = g.box.left - prev.box.right;
  // Lets a bracket after a unit with a slash, as in "km/h (", stay in the word over a wider gap.
  // With a word gap of 7.5 and a slash gap of 10, a bracket 9 away joins only if the word already
  // has a slash.
  const bool unit_bracket = g.code_point == '(' && gap <= m.slash_gap && word_has_slash;
  return same_line && (gap <= m.word_gap || unit_bracket);
}

void emit(const Rect& box, std::vector<Rect>& out) {
  if (box.valid()) out.push_back(box);
}

}  // namespace

// Dollar, pound, generic currency, yen, euro and full-width yen. Other signs, such as the rupee
// sign U+20B9, are treated as text.
bool is_currency_sign(uint32_t cp) {
  return cp == 0x24 || cp == 0xA3 || cp == 0xA4 || cp == 0xA5 || cp == 0x20AC || cp == 0xFFE5;
}

// The order of the marks is not checked: "1-2" is a number and "12.5 %" a percentage, while "-",
// "%" and an empty list are text for want of a digit.
int32_t content_kind(const std::vector<Char>& chars) {
  bool digit = false;
  bool percent = false;
  for (const Char& c : chars) {
    if (is_space(c.code_point)) continue;
    if (is_percent(c.code_point)) {
      percent = true;
    } else if (!is_number_mark(c.code_point)) {
      return kTextToken;
    }
    digit = digit || is_digit(c.code_point);
  }
  if (!digit) return kTextToken;
  return percent ? kPercentToken : kNumberToken;
}

namespace {

// Splits a span at its signs and wherever the character class changes. "Net $12%" gives a text
// run, a sign, and a number run that the percent sign turns into a percentage.
void append_currency_runs(const TextSpan& span, std::vector<StreamToken>& tokens) {
  StreamToken run;
  bool open = false;
  // Must run before a sign is pushed and once after the loop, or the pending run would be out of
  // order or lost.
  const auto close = [&] {
    if (open && run.rect.valid()) tokens.push_back(run);
    open = false;
  };
  for (const Char& c : span.chars) {
    // A space does not end a run, so "1 200" stays one number.
    if (is_space(c.code_point)) continue;
    if (is_currency_sign(c.code_point)) {
      close();
      tokens.push_back({c.box, kCurrencyToken, true});
      continue;
    }
    const int32_t cls = char_class(c.code_point);
    // A percent sign joins whichever run is open, but a digit after it starts a new run because
    // the kind has changed.
    if (open && (cls == kPercentToken || cls == run.kind)) {
      run.rect.union_rect(c.box, false);
      if (cls == kPercentToken) run.kind = kPercentToken;
      continue;
    }
    close();
    run = {c.box, cls, false};
    open = true;
  }
  close();
}

}  // namespace

void append_glyph_words(const TextSpan& span, std::vector<Rect>& words) {
  std::vector<const Char*> glyphs;
  for (const Char& c : span.chars) {
    if (!is_space(c.code_point) && c.box.valid()) glyphs.push_back(&c);
  }
  if (glyphs.empty()) return;
  const WordMeasures m = measures_of(glyphs);
  Rect word = glyphs.front()->box;
  bool has_slash = glyphs.front()->code_point == '/' || glyphs.front()->code_point == 0x2044;
  for (std::size_t i = 1; i < glyphs.size(); ++i) {
    const Char& g = *glyphs[i];
    if (joins_word(g, *glyphs[i - 1], has_slash, m)) {
      word.union_rect(g.box, false);
    } else {
      emit(word, words);
      word = g.box;
      // The slash belongs to the word just ended; the check below sets the flag again if the new
      // word itself starts with one.
      has_slash = false;
    }
    has_slash = has_slash || g.code_point == '/' || g.code_point == 0x2044;
  }
  emit(word, words);
}

void append_span_tokens(const TextSpan& span, std::vector<StreamToken>& tokens) {
  const bool has_sign = std::any_of(span.chars.begin(), span.chars.end(),
                                    [](const Char& c) { return is_currency_sign(c.code_point); });
  if (span.chars.empty() || !has_sign) {
    // Without a sign the span stays one token with its full box, and an empty span counts as text.
    tokens.push_back({span.rect, span.chars.empty() ? kTextToken : content_kind(span.chars), false});
    return;
  }
  append_currency_runs(span, tokens);
}

}  // namespace veltable::detail
