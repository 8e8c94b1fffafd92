/*
 * Checks how VELAlgorithm::parse_page_ranges turns a written selection such as "1-3,5" into
 * zero-based page indexes. A table fixes the exact results, a huge range shows that output is
 * limited by the page count, and random strings check the bounds on whatever comes back.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"

namespace morvent::utils {
namespace {

TEST(PageRangesTest, SelectionTexts) {
  struct Case {
    const char* text;
    int page_count;
    // Indexes are one less than the written numbers and keep the written order and repeats:
    // "3,1,3" gives 2, 0, 2. An empty text selects the whole document, while an empty part in the
    // middle, as in "1,,3", gives nothing at all; a trailing comma is harmless.
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"", 5, {0, 1, 2, 3, 4}},
      {"", 0, {}},
      {"2-4", 5, {1, 2, 3}},
      {"4-9", 5, {3, 4}},
      {"5-2", 5, {}},
      {"3-1", 5, {}},
      {"1,,3", 5, {}},
      {"1,3,", 5, {0, 2}},
      {"7", 5, {}},
      {"a", 5, {}},
      {"abc", 5, {}},
      {"1-3,5", 5, {0, 1, 2, 4}},
      {"3,1,3", 5, {2, 0, 2}},
      // Page 0 and pages before it do not exist: no index -1.
      {"0", 5, {}},
      {"0-2", 5, {0, 1}},
      {"-3", 5, {}},
      {"4-", 5, {}},
      {" 2", 5, {1}},
      {"2x", 5, {1}},
      {"2147483648", 5, {}},
      {"1-2147483647", 3, {0, 1, 2}},
      {"-2147483647-2", 3, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VELAlgorithm::parse_page_ranges(c.text, c.page_count), c.expected)
        << '"' << c.text << "\" of " << c.page_count;
  }
}

TEST(PageRangesTest, HugeRangeIsBoundedByThePageCount) {
  // A walk over the written numbers would take billions of steps here and hold 8 GB.
  const std::string text = "1-2147483647,1-2147483647,2147483647-2147483647";
  const std::vector<int> pages = VELAlgorithm::parse_page_ranges(text, 2);
  // The first two ranges are each cut to pages 1 and 2, and the third starts past the end and adds
  // nothing.
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 0, 1}));
}

TEST(PageRangesTest, RandomTextsGiveOnlyExistingPages) {
  std::mt19937 random(20261217);
  // Repeated characters are drawn twice as often, which makes ranges and lists more frequent.
  const std::string alphabet = "0123456789--,,+ a";
  std::uniform_int_distribution<std::size_t> length(0, 24);
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> page_count(0, 40);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text.push_back(alphabet[letter(random)]);
    const int count = page_count(random);
    const std::vector<int> pages = VELAlgorithm::parse_page_ranges(text, count);
    // A text of n characters has at most n + 1 comma-separated parts, and each can add at most
    // count pages. With a count of 0 the result must therefore be empty.
    ASSERT_LE(pages.size(), static_cast<std::size_t>(count) * (text.size() + 1)) << text;
    for (const int page : pages) {
      ASSERT_GE(page, 0) << '"' << text << "\" of " << count;
      ASSERT_LT(page, count) << '"' << text << "\" of " << count;
    }
  }
}

}  // namespace
}  // namespace morvent::utils
