/*
 * Checks how the parts of a contents entry's title are matched to the text spans whose style they
 * take. Each result pairs a part index with a span index.
 */
#include "docx/maker/catalogue_title_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace morvent::utils {
namespace {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

std::vector<nimbel::common::TextSpan> spans(const std::vector<std::string>& texts) {
  std::vector<nimbel::common::TextSpan> out;
  for (const std::string& text : texts) out.emplace_back().text = text;
  return out;
}

// Blanks do not decide: " Introduction" begins in the blank span 1 but takes span 2, where its
// first letter stands. The last span is the page number and is not matched, so "cd" falls back to
// span 0 once "ab" is used up. The accented word is three code points in five bytes, and "x" still
// lands on span 1.
TEST(CatalogueTitleParts, PartsTakeTheSpanOfTheirFirstVisibleCharacter) {
  struct Case {
    const char* name;
    std::vector<std::wstring> parts;
    std::vector<std::string> spans;
    Pairs expected;
  };
  const Case cases[] = {
      {"number then words", {L"1.", L" Introduction"}, {"1.", " ", "Introduction", "5"}, {{0, 0}, {1, 2}}},
      {"part across spans", {L"Intro duction", L"x"}, {"Intro", " duct", "ion", "x", "9"}, {{0, 0}, {1, 3}}},
      {"empty span skipped", {L"a", L"b"}, {"a", "", "b", "3"}, {{0, 0}, {1, 2}}},
      {"spans run out", {L"ab", L"cd"}, {"ab", "7"}, {{0, 0}, {1, 0}}},
      {"multibyte text counts code points", {L"\u00e9t\u00e9", L"x"}, {"\xC3\xA9t\xC3\xA9", "x", "2"}, {{0, 0}, {1, 1}}},
      {"no parts", {}, {"a", "1"}, {}},
      {"one span", {L"a"}, {"a"}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CatalogueTitleParts::map_catalogue_title_style_parts(c.parts, spans(c.spans)), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
