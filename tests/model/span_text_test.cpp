#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/span_text.h"
#include "model/text_model.h"

namespace morvent::utils::span_text_cases {
namespace {

nimbel::common::TextSpan span_of(const std::vector<char32_t>& points, std::string text) {
  nimbel::common::TextSpan span;
  for (const char32_t cp : points) {
    nimbel::common::Char c;
    c.code_point = cp;
    span.chars.push_back(c);
  }
  span.text = std::move(text);
  return span;
}

// The text of a span's glyphs replaces whatever text it held, longer or shorter.
TEST(SpanTextTest, GlyphsGiveTheirUtf8Text) {
  const struct {
    const char* name;
    std::vector<char32_t> points;
    std::string text;
  } cases[] = {
      {"ASCII", {U'a', U' ', U'~'}, "a ~"},
      {"two, three and four bytes", {U'\u00E9', U'\u4E2D', U'\U0001F600'}, "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {"NUL and values past U+10FFFF are left out", {0, U'x', 0x110000}, "x"},
      {"a surrogate becomes U+FFFD", {0xD800, U'y'}, "\xEF\xBF\xBDy"},
      {"no glyph written", {0}, ""},
  };
  for (const auto& c : cases) {
    for (const std::string& held : {std::string(), std::string("a much longer text held before")}) {
      nimbel::common::TextSpan span = span_of(c.points, held);
      EXPECT_EQ(span_text_of_chars(span), c.text) << c.name;
      set_span_text(span);
      EXPECT_EQ(span.text, c.text) << c.name;
    }
  }
}

// Hundreds of glyphs of one, two, three and four bytes, and of all four in turn, so the text
// is written in several blocks that end at every offset.
TEST(SpanTextTest, LongGlyphRunsKeepEveryByte) {
  const struct {
    char32_t point;
    const char* utf8;
  } widths[] = {{U'a', "a"}, {U'\u00E9', "\xC3\xA9"}, {U'\u4E2D', "\xE4\xB8\xAD"}, {U'\U0001F600', "\xF0\x9F\x98\x80"}};
  std::vector<char32_t> mixed_points;
  std::string mixed_text;
  for (const auto& w : widths) {
    std::vector<char32_t> points(300, w.point);
    std::string text;
    for (int i = 0; i < 300; ++i) text += w.utf8;
    EXPECT_EQ(span_text_of_chars(span_of(points, "")), text) << w.utf8;
  }
  for (int i = 0; i < 301; ++i) {
    mixed_points.push_back(widths[i % 4].point);
    mixed_text += widths[i % 4].utf8;
  }
  nimbel::common::TextSpan span = span_of(mixed_points, "held");
  set_span_text(span);
  EXPECT_EQ(span.text, mixed_text);
}

TEST(SpanTextTest, ASpanWithoutGlyphsKeepsItsText) {
  nimbel::common::TextSpan span = span_of({}, "kept");
  EXPECT_EQ(span_text_of_chars(span), "kept");
  set_span_text(span);
  EXPECT_EQ(span.text, "kept");
}

}  // namespace
}  // namespace morvent::utils::span_text_cases
