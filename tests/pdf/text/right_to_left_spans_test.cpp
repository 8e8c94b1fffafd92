#include "pdf/text/right_to_left_spans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// A span drawn left to right: glyph k of `glyphs` takes the box [10 k, 10 k + 8]; a glyph of
// several code points (a ligature) gives one char per code point, all with its box.
TextSpan drawn(const std::vector<std::vector<uint32_t>>& glyphs) {
  TextSpan span;
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    for (const uint32_t code_point : glyphs[k]) {
      Char c;
      c.code_point = code_point;
      c.box = {10.0f * static_cast<float>(k), 100.0f, 10.0f * static_cast<float>(k) + 8.0f, 112.0f};
      span.chars.push_back(c);
    }
  }
  return span;
}

std::vector<uint32_t> code_points(const TextSpan& span) {
  std::vector<uint32_t> out;
  for (const Char& c : span.chars) out.push_back(c.code_point);
  return out;
}

constexpr uint32_t kAlef = 0x627;
constexpr uint32_t kBeh = 0x628;
constexpr uint32_t kLam = 0x644;
constexpr uint32_t kAlefHamza = 0x623;
constexpr uint32_t kShin = 0x5E9;  // Hebrew

TEST(RightToLeftSpansTest, VisualOrderBecomesReadingOrder) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint32_t>> drawn;
    std::vector<uint32_t> read;
  };
  const Case cases[] = {
      {"an Arabic word", {{kBeh}, {kAlef}}, {kAlef, kBeh}},
      {"digits keep their order at the left of the line", {{'1'}, {'2'}, {' '}, {kBeh}, {kAlef}},
       {kAlef, kBeh, ' ', '1', '2'}},
      {"a lam-alef ligature keeps lam before alef", {{kLam, kAlefHamza}, {kAlef}}, {kAlef, kLam, kAlefHamza}},
      {"Hebrew", {{kShin}, {'a' + 0u}}, {'a', kShin}},
      {"Latin text stays", {{'a'}, {'b'}}, {'a', 'b'}},
  };
  for (const Case& c : cases) {
    std::vector<TextSpan> spans = {drawn(c.drawn)};
    order_right_to_left_spans(spans);
    EXPECT_EQ(code_points(spans[0]), c.read) << c.name;
  }
}

TEST(RightToLeftSpansTest, GlyphsArePlacedByTheirBoxesAndTheTextFollows) {
  std::vector<TextSpan> spans = {drawn({{kBeh}, {kAlef}})};
  std::swap(spans[0].chars[0], spans[0].chars[1]);  // given out of place
  order_right_to_left_spans(spans);
  EXPECT_EQ(code_points(spans[0]), (std::vector<uint32_t>{kAlef, kBeh}));
  EXPECT_EQ(spans[0].text, "\xD8\xA7\xD8\xA8");
}

}  // namespace
}  // namespace morvent::base
