/*
 * Runs tables of input and expected output through the two escaping functions, one for plain text
 * and one for links. Each case carries a name that is printed when it fails.
 */
#include "writers/markup/markdown_escape.h"

#include <gtest/gtest.h>

namespace velmarkdown {
namespace {

TEST(MarkdownEscapeTest, DocumentTextCannotBecomeMarkup) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  // Parentheses stay as they are, because escaped brackets already prevent a link. Each line break
  // character becomes one space, so "\r\n" gives two, and the "#" after a break is then in mid
  // line and needs no backslash.
  const Case cases[] = {
      {"plain", "Intro 2.5 (a)", "Intro 2.5 (a)"},
      {"html tag", "<b>x</b>", "\\<b\\>x\\</b\\>"},
      {"emphasis", "*a* _b_ ~~c~~", "\\*a\\* \\_b\\_ \\~\\~c\\~\\~"},
      {"link", "[t](javascript:x)", "\\[t\\](javascript:x)"},
      {"image", "![a](b)", "\\!\\[a\\](b)"},
      {"entity and code", "&amp; `x`", "\\&amp; \\`x\\`"},
      {"backslash", "a\\b", "a\\\\b"},
      {"heading at start", "# no", "\\# no"},
      {"bullet at start", "  - no", "  \\- no"},
      {"number at start", "12. no", "12\\. no"},
      {"number mid line", "see 12. no", "see 12. no"},
      {"line breaks", "a\n# b\r\nc", "a # b  c"},
      {"table pipe", "a|b", "a\\|b"},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkdownEscape::text(c.text), c.expected) << c.name;
}

TEST(MarkdownEscapeTest, OnlyWebMailFtpAndAnchorLinksAreWritten) {
  struct Case {
    const char* name;
    const char* target;
    const char* expected;
  };
  // A refused target leaves only the label, still escaped. Schemes match in any case but are
  // written as given. Spaces and parentheses are percent-encoded, since they could end the target
  // early.
  const Case cases[] = {
      {"anchor", "#Intro part", "[L\\*](#Intro%20part)"},
      {"https", "https://x.org/a(b)", "[L\\*](https://x.org/a%28b%29)"},
      {"http upper case", "HTTP://x.org", "[L\\*](HTTP://x.org)"},
      {"mailto", "mailto:a@b.c", "[L\\*](mailto:a@b.c)"},
      {"ftp", "ftp://x.org/f", "[L\\*](ftp://x.org/f)"},
      {"javascript", "javascript:alert(1)", "L\\*"},
      {"file", "file:///etc/passwd", "L\\*"},
      {"relative", "notes.md", "L\\*"},
      {"empty", "", "L\\*"},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkdownEscape::link("L*", c.target), c.expected) << c.name;
}

}  // namespace
}  // namespace velmarkdown
