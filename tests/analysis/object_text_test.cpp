/*
 * Checks how the lines and spans of a text object are turned into one reading string. The first
 * decision is whether neighbouring pieces share a row; pieces of one row are joined directly or
 * with a space, depending on the gap, and rows are joined with the caller's separator. lines_at()
 * serves the cases decided by line rectangles, and inked() those decided by the character boxes
 * inside a line. The last test covers the joint between two rows, where hyphens and scripts change
 * what is written.
 */
#include "analysis/text/object_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace morvent::utils::object_text {
namespace {

// Only the lines get rectangles; the spans carry text without boxes or characters, so the result
// has to come from the line geometry.
nimbel::common::TextObject lines_at(const std::vector<std::pair<std::string, nimbel::common::Rect>>& lines) {
  nimbel::common::TextObject text;
  for (const auto& [words, rect] : lines) {
    nimbel::common::TextLine line;
    line.rect = rect;
    nimbel::common::TextSpan span;
    span.text = words;
    line.spans.push_back(span);
    text.lines.push_back(line);
  }
  return text;
}

TEST(ObjectTextTest, PiecesOfOneRowJoinAndRowsSplit) {
  struct Case {
    const char* name;
    nimbel::common::TextObject text;
    const char* expected;
  };
  // "E" covers 2 to 12 and its neighbours 0 to 10, an overlap of 8, so all three letters form one
  // row. "one" and "two" are 10 pt apart in a row and get a space instead of the separator.
  const Case cases[] = {
      {"two rows", lines_at({{"end of", {0, 0, 50, 10}}, {"line", {0, 12, 30, 22}}}), "end of|line"},
      {"lowered letter", lines_at({{"T", {0, 0, 6, 10}}, {"E", {6, 2, 12, 12}}, {"X", {12, 0, 18, 10}}}),
       "TEX"},
      {"word gap in a row", lines_at({{"one", {0, 0, 20, 10}}, {"two", {30, 0, 50, 10}}}), "one two"},
      {"no lines", lines_at({}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(object_reading_text(c.text, "|"), c.expected) << c.name;
}

// A 10 pt span whose characters share its box evenly (glyphs without a pen advance).
nimbel::common::TextSpan inked(const std::string& text, nimbel::common::Rect rect) {
  nimbel::common::TextSpan span;
  span.text = text;
  span.rect = rect;
  span.style.font_size = 10.0f;
  // Counts bytes as characters, so the text has to be ASCII. "CTAN," over 25 pt gives five boxes
  // of 5 pt.
  const float width = rect.width() / static_cast<float>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    nimbel::common::Char c;
    // The cast keeps a byte above 127 from becoming a negative code.
    c.code_point = c.char_code = static_cast<unsigned char>(text[i]);
    c.box = {rect.left + width * static_cast<float>(i), rect.top, rect.left + width * static_cast<float>(i + 1),
             rect.bottom};
    span.chars.push_back(c);
  }
  return span;
}

TEST(ObjectTextTest, SpansOfALineAWordGapApartGetASpace) {
  struct Case {
    const char* name;
    std::vector<nimbel::common::TextSpan> spans;
    const char* expected;
  };
  // At 10 pt a word gap between ink boxes is at least 0.2 x 10 = 2 pt.
  const Case cases[] = {
      {"raised mark after a comma, then a word",
       {inked("CTAN,", {0, 2, 25, 12}), inked("1", {26, 0, 29, 6}), inked("the", {34, 2, 50, 12})}, "CTAN,1 the"},
      {"lowered piece beside the next, rows apart", {inked("V", {0, 20, 6, 26}), inked("f", {10, 8, 16, 18})}, "V f"},
      {"kerned pieces", {inked("T", {0, 0, 6, 10}), inked("o", {7, 3, 12, 10})}, "To"},
      {"a blank already there", {inked("a ", {0, 0, 10, 10}), inked("b", {20, 0, 30, 10})}, "a b"},
  };
  for (const Case& c : cases) {
    nimbel::common::TextObject text;
    nimbel::common::TextLine line;
    line.spans = c.spans;
    // The line's box is the union of its spans, so it encloses raised and lowered pieces as well.
    for (const nimbel::common::TextSpan& span : c.spans) line.rect.union_rect(span.rect, false);
    text.lines.push_back(line);
    EXPECT_EQ(object_reading_text(text, "|"), c.expected) << c.name;
  }
}

// Two rows of one object, one below the other, joined by the separator "|" or " ".
TEST(ObjectTextTest, RowsJoinAtHyphensAndBySeparators) {
  // The two boxes are 2 pt apart in height and do not overlap, so each case has two rows and tests
  // the joint alone.
  const nimbel::common::Rect first = {0, 0, 50, 10};
  const nimbel::common::Rect second = {0, 12, 50, 22};
  struct Case {
    const char* name;
    const char* above;
    const char* below;
    const char* separator;
    // When false, a hyphen at the row's end is kept and the separator is written after it.
    bool join_hyphenated;
    const char* expected;
  };
  // With joining on, a hyphen right after a letter is dropped when a small letter follows. Before
  // a capital, or after the digit in "KOI8-", it is kept, but the rows still meet without a
  // separator. A dash after a space, an en dash or a hyphen alone on its row is ordinary text and
  // the separator follows. Hangul rows keep their space, unlike ideographs and kana.
  const Case cases[] = {
      {"split Latin word", "hyphen-", "ation", "|", true, "hyphenation"},
      {"split Cyrillic word", "соответ-", "ственно.", "|", true, "соответственно."},
      {"hyphen U+2010", "соответ\u2010", "ственно", "|", true, "соответственно"},
      {"compound before a capital keeps its hyphen", "Jean-", "Paul", "|", true, "Jean-Paul"},
      {"hyphen after a digit", "KOI8-", "R", "|", true, "KOI8-R"},
      {"dash after a space", "A -", "b", "|", true, "A -|b"},
      {"en dash", "A\u2013", "b", "|", true, "A\u2013|b"},
      {"hyphen alone on its row", "-", "b", "|", true, "-|b"},
      {"rows kept apart unless asked", "соответ-", "ственно", "|", false, "соответ-|ственно"},
      // A single space is left out where a blank or two scripts without spaces meet.
      {"Latin rows", "end of", "line", " ", false, "end of line"},
      {"Hangul rows", "\uC54C\uC544\uB450\uC5B4\uC57C", "\uD560", " ", false,
       "\uC54C\uC544\uB450\uC5B4\uC57C \uD560"},
      {"Cyrillic after Greek", "\u03C0\u03B7\u03B4\u03AC", "\u0431\u0443\u043B\u043E\u043A", " ", false,
       "\u03C0\u03B7\u03B4\u03AC \u0431\u0443\u043B\u043E\u043A"},
      {"ideographs", "\u4E2D\u6587", "\u6587\u5B57", " ", false, "\u4E2D\u6587\u6587\u5B57"},
      {"kana after an ideograph", "\u65E5\u672C", "\u3067\u3059", " ", false, "\u65E5\u672C\u3067\u3059"},
      {"Latin after an ideograph", "\u4E2D\u6587", "PDF", " ", false, "\u4E2D\u6587 PDF"},
      {"a blank already ends the row", "end ", "line", " ", false, "end line"},
      {"other separators are always written", "end ", "line", "|", false, "end |line"},
  };
  for (const Case& c : cases) {
    const nimbel::common::TextObject text = lines_at({{c.above, first}, {c.below, second}});
    EXPECT_EQ(object_reading_text(text, c.separator, c.join_hyphenated), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils::object_text
