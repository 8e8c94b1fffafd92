#include "analysis/tables/stream_word_blocks.h"

#include <gtest/gtest.h>

namespace {

using nimbel::common::Line;
using nimbel::common::Rect;
using veltable::detail::stream_word_blocks;

TEST(StreamWordBlocks, NumberColumnBreaksIntoItsWords) {
  // Ten numbers one per line down a 200-point table: the block ends at the bottom (position
  // term near 0), so it is no wrapped cell.
  std::vector<Rect> words;
  for (int i = 0; i < 10; ++i) {
    const auto top = static_cast<float>(20 * i);
    words.push_back({10.0f, top, 30.0f, top + 8.0f});
  }
  EXPECT_EQ(stream_word_blocks(words, {}, 200.0f), words);
  EXPECT_TRUE(stream_word_blocks({}, {}, 200.0f).empty());
}

TEST(StreamWordBlocks, WrappedHeaderCellStaysOneBox) {
  // A header of two lines 2 apart in the top sixth of a 100-point table, over its own column;
  // a body column of four lines 14 apart. Header: gap 2 < 0.5 x mean gap 8 scores 0.1, position
  // 0.8 x (1 - 16 / 100), lines 0.1 x (1 - 2 / 6): 0.84 > 0.7.
  const std::vector<Rect> words{{10, 2, 40, 8},   {10, 10, 40, 16}, {50, 30, 80, 36},
                                {50, 50, 80, 56}, {50, 70, 80, 76}, {50, 90, 80, 96}};
  EXPECT_EQ(stream_word_blocks(words, {}, 100.0f),
            (std::vector<Rect>{{10, 2, 40, 16}, {50, 30, 80, 36}, {50, 50, 80, 56}, {50, 70, 80, 76}, {50, 90, 80, 96}}));
}

TEST(StreamWordBlocks, RuleUnderTheHeaderCutsTheColumn) {
  // Without the rule the two header lines and the body stay one column and break into words;
  // the rule at y 20 cuts the header lines off as a block of their own, which then scores as
  // a wrapped cell (position 0.8 x (1 - 16 / 100)).
  const std::vector<Rect> words{{10, 2, 40, 8}, {10, 10, 40, 16}, {10, 30, 40, 36}, {10, 50, 40, 56}};
  EXPECT_EQ(stream_word_blocks(words, {}, 100.0f), words);
  const std::vector<Line> rule{{0.0f, 20.0f, 100.0f, 20.0f}};
  EXPECT_EQ(stream_word_blocks(words, rule, 100.0f),
            (std::vector<Rect>{{10, 2, 40, 16}, {10, 30, 40, 36}, {10, 50, 40, 56}}));
}

}  // namespace
