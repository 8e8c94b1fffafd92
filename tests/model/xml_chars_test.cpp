/*
 * Checks that text is reduced to what XML 1.0 can carry, first on whole UTF-8 strings and then on
 * single code points at the edges of the allowed ranges. Forbidden characters disappear, whereas
 * malformed bytes become U+FFFD.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/xml_chars.h"

namespace morvent::utils {
namespace {

TEST(XmlCharsTest, KeepsOnlyCharactersXmlAllows) {
  // The NUL is appended as a counted string because a plain literal would end there. The encoded
  // surrogate ED A0 80 yields three replacement characters, one for each byte.
  const struct Case {
    const char* name;
    std::string text;
    std::string kept;
  } cases[] = {
      {"plain ASCII with markup characters", "a<&>\"'b", "a<&>\"'b"},
      {"tab and line breaks stay", "a\tb\nc\rd", "a\tb\nc\rd"},
      {"C0 controls and NUL go", std::string("a\x01\x0C\x15\x1E", 5) + std::string(1, '\0') + "b",
       "ab"},
      {"DEL and C1 controls stay", "c\x7F\xC2\x85", "c\x7F\xC2\x85"},
      {"U+FFFE and U+FFFF go", "\xEF\xBF\xBEx\xEF\xBF\xBF", "x"},
      {"encoded surrogate is invalid UTF-8", "\xED\xA0\x80y", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDy"},
      {"truncated sequence becomes U+FFFD", "x\xC3", "x\xEF\xBF\xBD"},
      {"CJK and supplementary planes stay", "\xE4\xB8\xAD\xF0\x9F\x98\x80", "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xml_safe_text(c.text), c.kept) << c.name;
    // Only text the filter keeps whole may skip it.
    if (is_plain_ascii_xml(c.text)) {
      EXPECT_EQ(c.kept, c.text) << c.name;
    }
  }
  EXPECT_TRUE(is_plain_ascii_xml("a<&>\"'b\t\n\r"));
  EXPECT_FALSE(is_plain_ascii_xml(std::string(1, '\0')));
  // The accented letter is valid in XML, but its two bytes are not ASCII, so the shortcut must
  // decline it.
  EXPECT_FALSE(is_plain_ascii_xml("caf\xC3\xA9"));
}

// Each pair straddles a boundary: D800 to DFFF are the surrogates, and 10FFFF is the last Unicode
// code point.
TEST(XmlCharsTest, CharProductionBounds) {
  EXPECT_FALSE(is_xml_char(0x08));
  EXPECT_TRUE(is_xml_char(0x09));
  EXPECT_FALSE(is_xml_char(0x1F));
  EXPECT_TRUE(is_xml_char(0x20));
  EXPECT_TRUE(is_xml_char(0xD7FF));
  EXPECT_FALSE(is_xml_char(0xD800));
  EXPECT_FALSE(is_xml_char(0xDFFF));
  EXPECT_TRUE(is_xml_char(0xE000));
  EXPECT_TRUE(is_xml_char(0xFFFD));
  EXPECT_TRUE(is_xml_char(0x10000));
  EXPECT_TRUE(is_xml_char(0x10FFFF));
  EXPECT_FALSE(is_xml_char(0x110000));
}

}  // namespace
}  // namespace morvent::utils
