/*
 * Checks two ways a string fills a vector of characters: appending them with a box shared out by
 * estimated width, and writing over the ones already there.
 */
#include <vector>

#include <gtest/gtest.h>

#include "utils/text_chars.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;

TEST(TextCharsTest, WidthsSharedByEstimatedAdvance) {
  std::vector<Char> chars;
  // Equal weights of 0.5 give each letter 20 x 0.5 / 1.0 = 10.
  TextChars::wstring2chars(L"AB", {0, 5, 20, 15}, chars);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].box, (Rect{0, 5, 10, 15}));
  EXPECT_EQ(chars[1].box, (Rect{10, 5, 20, 15}));
  EXPECT_EQ(chars[1].code_point, static_cast<uint32_t>('B'));
  EXPECT_EQ(chars[1].source_order, -1);
  EXPECT_FALSE(chars[1].keep);

  // Weights 0.5 and 1: 20 x 0.5 / 1.5 = 6.67 and 13.33; existing characters stay.
  TextChars::wstring2chars(L"A\u4E2D", {0, 0, 20, 10}, chars);
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_NEAR(chars[2].box.right, 6.6667f, 1e-3f);
  EXPECT_NEAR(chars[3].box.right - chars[3].box.left, 13.3333f, 1e-3f);

  // An empty string appends nothing and leaves the earlier four.
  TextChars::wstring2chars(L"", {0, 0, 20, 10}, chars);
  EXPECT_EQ(chars.size(), 4u);
}

TEST(TextCharsTest, UpdateCharsCutsToTheText) {
  std::vector<Char> chars(5);
  TextChars::update_chars(L"xyz", chars);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[2].code_point, static_cast<uint32_t>('z'));
  EXPECT_TRUE(chars[2].keep);

  // Longer text does not grow the vector: three characters stay, relettered from the start.
  TextChars::update_chars(L"longer than the characters", chars);
  EXPECT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].code_point, static_cast<uint32_t>('l'));
}

}  // namespace
}  // namespace morvent::utils
