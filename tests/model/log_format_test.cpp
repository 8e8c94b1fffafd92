/*
 * Checks how a log pattern and its arguments become one string without ever failing on a mismatch.
 * Plain {} takes the next argument, doubled braces become single ones, and anything else in braces
 * stays literal. Surplus arguments are listed at the end, so a wrong pattern still loses no value.
 */
#include "model/vel_logger.h"

#include <gtest/gtest.h>

namespace morvent {
namespace {

using detail::CompatLogFormat;

TEST(LogFormatTest, PlaceholdersEscapesAndExtraArguments) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // Typed as a C string so that the text overload is chosen for the null.
  const char* null_text = nullptr;
  // In the triple-brace row the outer pairs collapse to single braces and the inner {} takes 7.
  // Inserted text is not scanned again, so an argument "{}" does not consume the 2 after it.
  const Case cases[] = {
      {"one int", CompatLogFormat("Close page completed. page={}", 3),
       "Close page completed. page=3"},
      {"missing argument keeps {}", CompatLogFormat("a={} b={}", 1), "a=1 b={}"},
      {"no placeholder lists extras", CompatLogFormat("plain", 4, 5), "plain [extra args: 4 5]"},
      {"double braces", CompatLogFormat("{{}}", 1), "{} [extra args: 1]"},
      {"triple braces", CompatLogFormat("{{{}}}", 7), "{7}"},
      {"lone trailing brace", CompatLogFormat("ends with {"), "ends with {"},
      {"format spec stays literal",
       CompatLogFormat("AppendUriLink: page lookup failed, hpdf_error=0x{:x}", 4101),
       "AppendUriLink: page lookup failed, hpdf_error=0x{:x} [extra args: 4101]"},
      {"null C string", CompatLogFormat("name={}", null_text), "name=(null)"},
      {"booleans", CompatLogFormat("{} {}", true, false), "true false"},
      {"float short", CompatLogFormat("{}", 0.1f), "0.1"},
      {"float large", CompatLogFormat("{}", 100000000.0f), "1e+08"},
      {"float six digits", CompatLogFormat("{}", 1234567.0f), "1.23457e+06"},
      {"argument braces not read", CompatLogFormat("{} {}", std::string("{}"), 2), "{} 2"},
      {"empty pattern", CompatLogFormat("", 9), " [extra args: 9]"},
      {"lone closing brace", CompatLogFormat("a}b"), "a}b"},
      {"mixed kinds", CompatLogFormat("{} {} {} {}", 1, "two", 3.5f, std::string("four")),
       "1 two 3.5 four"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

}  // namespace
}  // namespace morvent
