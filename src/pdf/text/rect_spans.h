#pragma once

#include "model/text_model.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"
#include "pdf/text/text_char_entries.h"

#include <vector>

namespace morvent::base {

// A span made from one of the text page's rectangles, with the range of char indices it took.
struct RectSpan {
  nimbel::common::TextSpan span;
  int first_index = -1;
  int highest_index = -1;
  bool has_rotation = false;
};

// Gives each rectangle span, in order, the chars that lie within it (2 points of margin) and
// share its baseline angle, as model chars: first those of the text objects that lie within it
// whole, so that a rectangle reaching into another line leaves that line to its own rectangle,
// then, in a second round, the chars left over. `owner` receives the rectangle of every char
// taken. Sets a span's garbled-text flag when it takes a char without a usable code point or
// when the code points of its chars cannot be text (codes_are_not_text).
void assign_chars(std::vector<RectSpan>& rects, const std::vector<CharEntry>& entries, std::vector<int>& owner);

// Styles every rectangle span that took chars from its representative char: the first whose
// doubled, rounded font size is the commonest.
void style_rect_spans(std::vector<RectSpan>& rects, const std::vector<CharEntry>& entries);

}  // namespace morvent::base
