#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"

namespace morvent::utils {
namespace {

TEST(NumberTextTest, PlainDecimalsThatANumberShowsUnchanged) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {
      {"12", true},
      {"3.5", true},
      {"12  ", true},
      {"0", true},
      {"0.5", true},
      {"0.007", true},
      {"123456789012345", true},  // 15 digits: exact in a double
      {".5", false},
      {"5.", false},
      {"1.2.3", false},
      {"1..2", false},
      {"-4", false},
      {"+4", false},
      {"1e5", false},
      {"1,000", false},
      {" 12", false},
      {"   ", false},
      {"", false},
      {"\xef\xbc\x91", false},  // full-width digit one
      // A number would drop the zeros or the last digits of these.
      {"007", false},
      {"00.5", false},
      {"12345678901234567890", false},
      {"1234567890123456", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VELAlgorithm::string_is_number(c.text), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace morvent::utils
