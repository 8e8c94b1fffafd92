/*
 * Holds the hand-written matching of the pattern table to the behaviour of regular expressions.
 * Each table row is paired by index with one std::regex, both are run over the same line, and the
 * lists of start and length pairs must be equal. Fixed lines cover known edge cases and random
 * short lines cover combinations of the same bytes.
 */
#include "analysis/lists/pattern_table.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace morvent::utils {
namespace {

using Matches = std::vector<std::pair<std::size_t, std::size_t>>;

// The expressions the rows stand for, in table order.
const std::vector<std::regex>& row_expressions() {
  // The index is the only link to the table, so a row added or moved in buildPatterns needs the
  // same change here. The list is static because compiling the expressions for every random line
  // would be slow.
  static const std::vector<std::regex> expressions = {
      std::regex("0[0-9]+"),
      std::regex("[0-9]+"),
      std::regex("[MDCLXVI]+"),
      std::regex("[mdclxvi]+"),
      std::regex("[A-Z]"),
      std::regex("[a-z]"),
      std::regex("-[0-9]+-"),
      std::regex("\\(\\s*[0-9]+(?:\\s+[0-9]+)*\\s*\\)"),
      std::regex("[0-9]+(?:\\s+[0-9]+)*\\s*\\)"),
      std::regex("[0-9]+\\."),
      std::regex("[0-9A-Fa-f]{2,}"),
  };
  return expressions;
}

Matches expression_matches(const std::regex& expression, const std::string& line) {
  Matches matches;
  const std::cregex_iterator end;
  // The pointer range covers the full size, so a line with an embedded NUL is searched to its end.
  for (std::cregex_iterator it(line.data(), line.data() + line.size(), expression); it != end; ++it) {
    matches.emplace_back(static_cast<std::size_t>(it->position()), static_cast<std::size_t>(it->length()));
  }
  return matches;
}

void expect_rows_match_expressions(const std::string& line) {
  NumberingOptions options;
  // Without this the hexadecimal row would be absent and the sizes would differ.
  options.allowHex = true;
  const std::vector<PatternSpec> rows = buildPatterns(&options);
  // Stops before the loop could index past the expressions; an ASSERT leaves only this helper, not
  // the calling test.
  ASSERT_EQ(rows.size(), row_expressions().size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Matches found;
    forEachMatch(rows[i], line, [&](std::size_t start, std::size_t length) { found.emplace_back(start, length); });
    ASSERT_EQ(found, expression_matches(row_expressions()[i], line)) << "row " << i << " line '" << line << "'";
  }
}

// Every row finds what iterating its expression over the line finds.
TEST(PatternTable, RowsMatchLikeTheirExpressions) {
  // Matches may begin inside a longer run: in "1203" the leading-zero row finds "03" at offset 2.
  // The last line passes its length of 10 because a plain literal would end at the NUL.
  const std::vector<std::string> lines = {
      "",
      "The quick brown fox jumps over the lazy dog.",
      "XIV. Chapter iv (3 4) 2nd -12- 0042 1.2.3 ff00 Face",
      "MDCLXVI mdclxvi MMXX xlii",
      "a) b. C) 10) ( 7 ) 99.",
      "(( 1\t2\v) () ( ) (12 a) 3 4 ) 5\n) 6\r\f)",
      "-1-2- --3-- -4 - 5-",
      "1203 100 0 00 10 05th 1st 2nd3rd 4th5 11ST 12nd.",
      "\xC3\xA9t\xC3\xA9 \xE7\xAC\xAC 5 \xE9\xA1\xB5 (1\xA0) 2\x85)",
      std::string("nul\0byte 7", 10),
  };
  for (const std::string& line : lines) expect_rows_match_expressions(line);
}

// Random lines over the bytes the expressions care about.
TEST(PatternTable, RowsMatchLikeTheirExpressionsOnRandomLines) {
  const std::string alphabet = "0019 \t\v(()--..stndrhaAfFxIVmi\xA0";
  // The fixed seed makes a failing line come up again on the next run.
  std::mt19937 random(81);
  // Both bounds are inclusive, hence the size less one.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> length(0, 14);
  for (int i = 0; i < 3000; ++i) {
    std::string line(length(random), ' ');
    for (char& c : line) c = alphabet[pick(random)];
    expect_rows_match_expressions(line);
  }
}

}  // namespace
}  // namespace morvent::utils
