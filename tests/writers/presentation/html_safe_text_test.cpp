/*
 * Checks the escaping of text that goes into CSS strings and the choice of link targets that may
 * become an href. Both tests run tables of input and expected output straight through the static
 * helpers, and the first also passes the family name through the style writer to see that the
 * escaping holds in the finished CSS.
 */
#include "writers/presentation/html_safe_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "writers/presentation/html_css.h"

namespace velhtml {
namespace {

// A crafted family name stays inside its CSS string: nothing that ends the string, the
// declaration or the rule is left unescaped.
TEST(HtmlSafeTextTest, FontFamilyCannotEndItsString) {
  struct Case {
    const char* name;
    std::string family;
    std::string escaped;
  };
  // A CSS escape is a backslash, the hex code and one space that ends it. That is why "; " turns
  // into "\3b  " with two spaces: one closes the escape and the other is the original space. A
  // byte that is not valid UTF-8 becomes the replacement character, fffd.
  const Case cases[] = {
      {"quote and declaration", "x'; background:url(y)",
       "x\\27 \\3b  background\\3a url\\28 y\\29 "},
      {"double quote and brace", "a\"}b", "a\\22 \\7d b"},
      {"backslash and newline", "a\\\nb", "a\\5c \\a b"},
      {"plain names kept", "Noto Sans_CJK-SC", "Noto Sans_CJK-SC"},
      {"non-ASCII kept", "\xE5\xAE\x8B\xE4\xBD\x93", "\xE5\xAE\x8B\xE4\xBD\x93"},
      {"broken UTF-8 escaped", "a\xFF", "a\\fffd "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HtmlSafeText::css_string(c.family), c.escaped) << c.name;
    nimbel::common::Style style;
    style.font_family = c.family;
    const std::string css = HtmlCss::text_style_to_css(style);
    // The first quote opens the family string and the second must be the one that closes it. It
    // has to be followed at once by the colour declaration, 9 characters with the quote, and no
    // further quote may come after.
    const std::size_t close = css.find('\'', css.find('\'') + 1);
    EXPECT_EQ(css.compare(close, 9, "'; color:"), 0) << c.name;
    EXPECT_EQ(css.find('\'', close + 1), std::string::npos) << c.name;
  }
}

TEST(HtmlSafeTextTest, OnlySafeLinkTargetsBecomeLinks) {
  struct Case {
    const char* target;
    std::optional<std::string> href;
  };
  // The scheme is matched without regard to case and kept as written, and a space inside the
  // target becomes %20. A target with a leading space, without a scheme or empty gives no value at
  // all, which differs from an empty href; "#" targets inside the document are kept.
  const Case cases[] = {
      {"https://example.org/a b", "https://example.org/a%20b"},
      {"HTTP://example.org", "HTTP://example.org"},
      {"mailto:a@b.c", "mailto:a@b.c"},
      {"ftp://host/f", "ftp://host/f"},
      {"#bookmark3", "#bookmark3"},
      {"javascript:alert(1)", std::nullopt},
      {" javascript:alert(1)", std::nullopt},
      {"data:text/html,<script>", std::nullopt},
      {"vbscript:x", std::nullopt},
      {"relative/path.html", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlSafeText::link_href(c.target), c.href) << c.target;
}

}  // namespace
}  // namespace velhtml
