#include "analysis/tables/table_cell_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/tables/table_builders.h"

namespace morvent::core {
namespace {

using nimbel::common::TextSpan;

// One 10 pt line whose glyphs are 5 pt wide and start at the given lefts.
TextSpan span_at(const std::string& text, const std::vector<float>& lefts) {
  const auto [first, last] = std::minmax_element(lefts.begin(), lefts.end());
  TextSpan span = testing::text_span(text, {*first, 100.0f, *last + 5.0f, 110.0f});
  for (std::size_t i = 0; i < text.size(); ++i) {
    span.chars[i].box = {lefts[i], 100.0f, lefts[i] + 5.0f, 110.0f};
    span.chars[i].origin = {lefts[i], 110.0f};
  }
  return span;
}

std::vector<float> evenly(float left, std::size_t count) {
  std::vector<float> lefts;
  for (std::size_t i = 0; i < count; ++i) lefts.push_back(left + 5.0f * static_cast<float>(i));
  return lefts;
}

std::string chars_of(const TextSpan& span) {
  std::string text;
  for (const auto& c : span.chars) text += static_cast<char>(c.code_point);
  return text;
}

TEST(TableCellFillTest, SpansSplitBetweenWordsAndNeverInsideOne) {
  // Two cells side by side; the edge between them lies at x = 50.
  const nimbel::common::TableObject table = testing::grid_table({0.0f, 90.0f, 100.0f, 120.0f}, 1, 2);
  struct Case {
    const char* name;
    std::string text;
    std::vector<float> lefts;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> cases = {
      // Glyph centres 47.5 | 52.5 57.5 62.5: the word lies mostly right of the edge.
      {"word across the edge stays whole", "Mark", evenly(45.0f, 4), {"Mark"}},
      {"words on both sides split at the space", "ab cd", evenly(35.0f, 5), {"ab ", "cd"}},
      {"a wide gap parts glyphs without a space", "1234", {35.0f, 40.0f, 60.0f, 65.0f}, {"12", "34"}},
      // Pieces keep run order; the clean-up puts each piece's glyphs left to right.
      {"right-to-left glyphs part at a wide gap", "1234", {65.0f, 60.0f, 40.0f, 35.0f}, {"21", "43"}},
      {"second word moves whole to its cell", "ab Mark", {20.0f, 25.0f, 30.0f, 45.0f, 50.0f, 55.0f, 60.0f},
       {"ab ", "Mark"}},
  };
  for (const Case& c : cases) {
    std::vector<TextSpan> spans = {span_at(c.text, c.lefts)};
    split_spans_at_cells(table, spans);
    std::vector<std::string> pieces;
    for (const TextSpan& span : spans) pieces.push_back(chars_of(span));
    EXPECT_EQ(pieces, c.pieces) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core
