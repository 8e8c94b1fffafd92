/*
 * Runs clean_whitespace over a word that a blank span divides and compares the texts of the spans
 * that remain. Each case rebuilds the three spans, because the cleanup edits the vector in place:
 * it may append the blank to the word before it, erase it or leave it alone. The outcome turns on
 * the blank's width, its origin, its font metrics and whether more text follows on its row.
 */
#include "model/span_whitespace.h"

#include "analysis/text_builders.h"
#include "model/span_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvent::utils::span_whitespace_cases {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// The text is set last, so it matches the glyphs as cleanup leaves them.
TextSpan span_of(std::vector<Char> chars, int source_index) {
  TextSpan s;
  s.chars = std::move(chars);
  s.source_index = source_index;
  s.cleanup(true);
  set_span_text(s);
  return s;
}

// "exam" at 0..24 and, in text-page order after a span holding one space, "ple" from 27.5
// (on the line, or a line lower).
std::vector<TextSpan> split_word(const Char& space, bool ple_on_line) {
  const float top = ple_on_line ? 100.0f : 200.0f;
  // Source indices run on glyph by glyph: "exam" takes 0 to 3, the space 4, and "ple" starts at 5.
  return {span_of({testing::glyph('e', Rect{0, 100, 6, 112}), testing::glyph('x', Rect{6, 100, 12, 112}),
                   testing::glyph('a', Rect{12, 100, 18, 112}), testing::glyph('m', Rect{18, 100, 24, 112})},
                  0),
          span_of({space}, 4),
          span_of({testing::glyph('p', Rect{27.5f, top, 33, top + 12}), testing::glyph('l', Rect{33, top, 36, top + 12}),
                   testing::glyph('e', Rect{36, top, 42, top + 12})},
                  5)};
}

TEST(SpanWhitespaceTest, BlankSpansJoinTheWordBeforeOrGo) {
  struct Case {
    const char* name;
    float right;     // the space spans 24..right
    bool generated;  // the text layer made it up
    float descent;   // 0: no font metrics
    bool ple_on_line;
    std::vector<std::string> texts;
  };
  // A blank 0.001 wide vanishes even between words, while one 3 wide joins "exam". With "ple" at
  // top 200 the blank ends its row, and only a real glyph with a descent survives.
  const Case cases[] = {
      {"generated space of no width", 24.001f, true, -2.0f, true, {"exam", "ple"}},
      {"space glyph of no width", 24.001f, false, -2.0f, true, {"exam", "ple"}},
      {"space glyph between words", 27.0f, false, -2.0f, true, {"exam ", "ple"}},
      {"generated space between words", 27.0f, true, -2.0f, true, {"exam ", "ple"}},
      {"lone generated space", 27.0f, true, -2.0f, false, {"exam", "ple"}},
      {"lone space glyph", 27.0f, false, -2.0f, false, {"exam", " ", "ple"}},
      {"lone space without metrics", 27.0f, false, 0.0f, false, {"exam", "ple"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Char space = testing::glyph(' ', Rect{24, 100, c.right, 112});
    space.generated = c.generated;
    space.descent = c.descent;
    std::vector<TextSpan> spans = split_word(space, c.ple_on_line);
    clean_whitespace(spans);
    std::vector<std::string> texts;
    for (const TextSpan& s : spans) texts.push_back(s.text);
    EXPECT_EQ(texts, c.texts);
  }
}

}  // namespace
}  // namespace morvent::utils::span_whitespace_cases
