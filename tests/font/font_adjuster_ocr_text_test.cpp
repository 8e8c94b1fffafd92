#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font/font_adjuster.h"

namespace font::font_adjuster_ocr_text_cases {
namespace {

// Builds lines from plain strings, one span for each with only its text set, and runs the
// Latin-only checks of FontAdjuster over them. A line of one span goes through both the line check
// and the span check, which must agree.
nimbel::common::TextSpan span_of(const std::string& text) {
  nimbel::common::TextSpan span;
  span.text = text;
  return span;
}

TEST(FontAdjusterOcrTextTest, LatinOnlySpansAndLines) {
  struct Case {
    const char* name;
    std::vector<std::string> spans;
    bool latin_only;
  };
  // Digits alone or no text give false, so a letter is needed, but one span can supply it for the
  // line: "Total" carries " 42".
  const Case cases[] = {
      {"letters, digits and punctuation", {"Total: 42 %"}, true},
      {"accented letters", {"Café"}, true},
      {"digits only", {"2024"}, false},
      {"empty", {""}, false},
      {"Han character", {"Total 合计"}, false},
      {"Latin and Thai spans on one line", {"Total", "รวม"}, false},
      {"Thai before Latin", {"รวม", "Total"}, false},
      {"two Latin spans", {"Total", " 42"}, true},
      {"Latin with Cyrillic", {"Total Итого"}, true},
  };
  for (const Case& c : cases) {
    nimbel::common::TextLine line;
    for (const auto& text : c.spans) line.spans.push_back(span_of(text));
    EXPECT_EQ(FontAdjuster::is_latin_only_ocr_text_line(line), c.latin_only) << c.name;
    if (c.spans.size() == 1) {
      EXPECT_EQ(FontAdjuster::is_latin_only_ocr_span(line.spans.front()), c.latin_only) << c.name;
    }
  }
}

}  // namespace
}  // namespace font::font_adjuster_ocr_text_cases
