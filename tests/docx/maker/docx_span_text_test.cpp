/*
 * Two table-driven tests cover the helpers for span text: one for what is exported once control
 * characters are dropped, one for recognising a span made of zero-width spaces alone. Both get
 * their spans from a small factory that sets only the text and the tab count.
 */
#include <gtest/gtest.h>

#include <string>

#include "docx/maker/docx_span_text.h"

namespace morvent::conversion::docx::docx_span_text {
namespace {

nimbel::common::TextSpan span_of(const std::string& text, int tabs = 0) {
  nimbel::common::TextSpan span;
  span.text = text;
  span.tab_count = tabs;
  return span;
}

TEST(DocxSpanTextTest, ExportDropsControlCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::string exported;
  };
  // The literals are split after each escape because a hex escape takes in every hex digit that
  // follows: written in one piece, "\x01b" would be the single character 0x1B.
  const Case cases[] = {
      {"empty", "", ""},
      {"U+0001 and U+000B dropped", std::string("a\x01" "b\x0B" "c"), "abc"},
      {"TAB, LF and CR kept", "a\tb\nc\rd", "a\tb\nc\rd"},
      {"non-ASCII kept beside a dropped control", "\xE4\xBD\xA0\x02!", "\xE4\xBD\xA0!"},
  };
  for (const Case& c : cases) EXPECT_EQ(get_span_text_for_docx_export(span_of(c.text)), c.exported) << c.name;
}

TEST(DocxSpanTextTest, ZeroWidthSpaceOnly) {
  struct Case {
    const char* name;
    nimbel::common::TextSpan span;
    bool zero_width_only;
  };
  const Case cases[] = {
      {"one U+200B", span_of("\xE2\x80\x8B"), true},
      {"two U+200B", span_of("\xE2\x80\x8B\xE2\x80\x8B"), true},
      {"empty", span_of(""), false},
      {"preceded by a tab", span_of("\xE2\x80\x8B", 1), false},
      {"U+200B and a letter", span_of("\xE2\x80\x8B" "a"), false},
      {"other three-byte character", span_of("\xE4\xBD\xA0"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(span_is_zero_width_space_only(c.span), c.zero_width_only) << c.name;
}

}  // namespace
}  // namespace morvent::conversion::docx::docx_span_text
