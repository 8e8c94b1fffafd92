#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "model/geometry.h"
#include "model/text_model.h"

// Words, tokens and currency matches of the spans over a borderless table; page points.
namespace veltable::detail {

enum TokenKind : int32_t { kTextToken = 0, kNumberToken = 1, kPercentToken = 2, kCurrencyToken = 3 };

struct StreamToken {
  nimbel::common::Rect rect;
  int32_t kind = kTextToken;
  bool has_currency = false;  // a sign, or an amount a sign was attached to
};

// The nearest amount of a currency sign on one side.
struct CurrencyMatch {
  int32_t number_index = -1;
  float gap = std::numeric_limits<float>::max();
  int32_t support = 0;  // number tokens sharing the amount's right edge, itself included
  float limit = 0.0f;   // the largest gap allowed for this sign
};

struct SignMatches {
  std::size_t sign = 0;  // token index of the sign
  CurrencyMatch prefix;  // amount after the sign
  CurrencyMatch suffix;  // amount before the sign
};

bool is_currency_sign(uint32_t code_point);

// Kind of characters without currency signs, spaces skipped: a number (a digit and nothing but
// digits, brackets, signs, commas and full stops), a percentage (the same with percent signs) or
// text.
int32_t content_kind(const std::vector<nimbel::common::Char>& chars);

// Reading order: boxes on different lines (one's bottom at most 3 above the other's top) by top,
// on one line by left.
bool stream_reading_less(const nimbel::common::Rect& a, const nimbel::common::Rect& b);
bool on_one_stream_line(const nimbel::common::Rect& a, const nimbel::common::Rect& b);

// Boxes in reading order, united with the last kept box when on one line and closer than `gap`.
std::vector<nimbel::common::Rect> line_merged(std::vector<nimbel::common::Rect> boxes, float gap);

// Glyph words of one span: non-space glyphs split at wide gaps and line changes.
void append_glyph_words(const nimbel::common::TextSpan& span, std::vector<nimbel::common::Rect>& words);

// Tokens of one span: the whole span by its content, or cut at currency signs into runs.
void append_span_tokens(const nimbel::common::TextSpan& span, std::vector<StreamToken>& tokens);

// Prefix and suffix matches of every currency sign among the tokens; `width` is the region's.
std::vector<SignMatches> match_currency_signs(const std::vector<StreamToken>& tokens, float width);

}  // namespace veltable::detail
