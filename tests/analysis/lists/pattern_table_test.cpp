#include "analysis/lists/pattern_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace morvent::utils {
namespace {

using Matches = std::vector<std::pair<std::size_t, std::size_t>>;

// The expressions the byte-class rows stand for.
std::regex class_expression(LevelNumFmt format) {
  switch (format) {
    case LevelNumFmt::kDecimal:
      return std::regex("[0-9]+");
    case LevelNumFmt::kUpperRoman:
      return std::regex("[MDCLXVI]+");
    case LevelNumFmt::kLowerRoman:
      return std::regex("[mdclxvi]+");
    case LevelNumFmt::kUpperLetter:
      return std::regex("[A-Z]");
    default:
      return std::regex("[a-z]");
  }
}

Matches expression_matches(const std::regex& expression, const std::string& line) {
  Matches matches;
  const std::cregex_iterator end;
  for (std::cregex_iterator it(line.data(), line.data() + line.size(), expression); it != end; ++it) {
    matches.emplace_back(static_cast<std::size_t>(it->position()), static_cast<std::size_t>(it->length()));
  }
  return matches;
}

// Every row finds what iterating its expression over the line finds, the digit check and the
// byte-class scans included.
TEST(PatternTable, RowsMatchLikeTheirExpressions) {
  const std::vector<std::string> lines = {
      "",
      "The quick brown fox jumps over the lazy dog.",
      "XIV. Chapter iv (3 4) 2nd -12- 0042 1.2.3 ff00 Face",
      "MDCLXVI mdclxvi MMXX xlii",
      "a) b. C) 10) ( 7 ) 99.",
      "\xC3\xA9t\xC3\xA9 \xE7\xAC\xAC 5 \xE9\xA1\xB5",
      std::string("nul\0byte 7", 10),
  };
  NumberingOptions options;
  options.allowHex = true;
  for (const PatternSpec& row : buildPatterns(&options)) {
    const std::regex expression = row.pattern != nullptr ? *row.pattern : class_expression(row.format);
    for (const std::string& line : lines) {
      SCOPED_TRACE("format " + std::to_string(static_cast<int>(row.format)) + " line '" + line + "'");
      Matches found;
      forEachMatch(row, line, [&](std::size_t start, std::size_t length) { found.emplace_back(start, length); });
      EXPECT_EQ(found, expression_matches(expression, line));
    }
  }
}

}  // namespace
}  // namespace morvent::utils
