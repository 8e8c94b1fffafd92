#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/maker/docx_span_gap_spaces.h"

namespace morvent::conversion::docx::docx_span_gap_spaces {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// A 12 pt span of single-byte or two-byte UTF-8 text whose characters share its box evenly.
TextSpan span(const std::vector<std::uint32_t>& code_points, std::string text, Rect rect) {
  TextSpan s;
  s.text = std::move(text);
  s.rect = rect;
  s.style.font_size = 12.0f;
  const float width = (rect.right - rect.left) / static_cast<float>(code_points.size());
  for (std::size_t i = 0; i < code_points.size(); ++i) {
    Char c;
    c.code_point = c.char_code = code_points[i];
    c.box = {rect.left + width * static_cast<float>(i), rect.top, rect.left + width * static_cast<float>(i + 1),
             rect.bottom};
    s.chars.push_back(c);
  }
  return s;
}

TextSpan ascii(const std::string& text, float left, float right, float top = 100.0f) {
  return span(std::vector<std::uint32_t>(text.begin(), text.end()), text, {left, top, right, top + 12.0f});
}

// A span read from the page: each glyph's pen cell of `cell` points holds its ink box inset by
// `bearing` on both sides.
TextSpan drawn(const std::string& text, float left, float cell, float bearing) {
  TextSpan s;
  s.text = text;
  s.style.font_size = 12.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Char c;
    c.code_point = c.char_code = static_cast<unsigned char>(text[i]);
    c.origin = {left + cell * static_cast<float>(i), 110.0f};
    c.char_value = c.origin.x + cell;
    c.box = {c.origin.x + bearing, 100.0f, c.char_value - bearing, 112.0f};
    s.chars.push_back(c);
  }
  s.rect = {s.chars.front().box.left, 100.0f, s.chars.back().box.right, 112.0f};
  return s;
}

TEST(DocxSpanGapSpacesTest, WordGapsBetweenSpansBecomeSpaces) {
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    std::vector<std::string> texts;
  };
  TextSpan tabbed = ascii("b", 20, 30);
  tabbed.tab_count = 1;
  // At 12 pt a word gap is at least 0.2 x 12 = 2.4 pt.
  const Case cases[] = {
      {"gap of 2.5 pt", {ascii("2", 0, 10), ascii("Installation", 12.5f, 80)}, {"2 ", "Installation"}},
      {"kerning gap of 2 pt", {ascii("It r", 0, 20), ascii("e", 22, 28)}, {"It r", "e"}},
      {"first span ends in a space", {ascii("a ", 0, 10), ascii("b", 20, 30)}, {"a ", "b"}},
      {"second span starts with a space", {ascii("a", 0, 10), ascii(" b", 20, 30)}, {"a", " b"}},
      {"a tab comes first", {ascii("a", 0, 10), tabbed}, {"a", "b"}},
      {"spans on different rows", {ascii("a", 0, 10), ascii("b", 20, 30, 120)}, {"a", "b"}},
      {"right-to-left reading order", {ascii("a", 50, 60), ascii("b", 0, 10)}, {"a ", "b"}},
      {"right-to-left kerning gap of 2 pt", {ascii("a", 12, 20), ascii("b", 0, 10)}, {"a", "b"}},
      {"ideographs", {span({0x4E2D}, "\xE4\xB8\xAD", {0, 100, 12, 112}), span({0x6587}, "\xE6\x96\x87", {20, 100, 32, 112})},
       {"\xE4\xB8\xAD", "\xE6\x96\x87"}},
      {"three spans", {ascii("x", 0, 10), ascii("=", 14, 20), ascii("y", 24, 30)}, {"x ", "= ", "y"}},
      // Glyphs with a pen advance: a word gap is 0.1 x 12 = 1.2 pt between pen cells, whatever
      // their ink boxes show.
      {"narrow glyphs touch at the pen", {drawn("add(", 0, 5, 1.5f), drawn("'xy'", 20, 5, 1.5f)}, {"add(", "'xy'"}},
      {"thin space between pen cells", {drawn("160", 0, 6, 0.5f), drawn("km", 20, 6, 0.5f)}, {"160 ", "km"}},
      {"kern between pen cells", {drawn("T", 0, 8, 0.5f), drawn("o", 9, 6, 0.5f)}, {"T", "o"}},
  };
  for (const Case& c : cases) {
    TextLine line;
    line.spans = c.spans;
    const bool changes = has_docx_span_gap_space(line);
    add_docx_span_gap_spaces(line);
    std::vector<std::string> texts;
    for (const TextSpan& s : line.spans) {
      texts.push_back(s.text);
      EXPECT_EQ(s.chars.size(), s.text.size() == 3 ? 1u : s.text.size()) << c.name;
    }
    EXPECT_EQ(texts, c.texts) << c.name;
    std::vector<std::string> before;
    for (const TextSpan& s : c.spans) before.push_back(s.text);
    EXPECT_EQ(changes, before != texts) << c.name;
  }
}

TEST(DocxSpanGapSpacesTest, TheSpaceFillsTheGap) {
  // Left to right, and right to left (a line in reading order holds its spans from the right).
  for (const bool right_to_left : {false, true}) {
    TextLine line;
    line.spans = {ascii("2", 0, 10), ascii("Go", 20, 30)};
    if (right_to_left) std::swap(line.spans[0], line.spans[1]);
    add_docx_span_gap_spaces(line);
    const Char& space = line.spans[0].chars.back();
    EXPECT_EQ(space.code_point, 0x20u);
    EXPECT_TRUE(space.generated);
    EXPECT_FLOAT_EQ(space.box.left, 10.0f) << right_to_left;
    EXPECT_FLOAT_EQ(space.box.right, 20.0f) << right_to_left;
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::docx_span_gap_spaces
